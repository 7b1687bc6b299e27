// The editor behind the number input field. A text is held only if every text on the way
// to it (each of its prefixes) was itself a valid number or the beginning of one, so that
// Backspace can never leave a text the editor would have refused.
#include "number_input.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace con {
namespace {

constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kDelete = 127;

// Exponents beyond this are far out of range whatever the digits; saturating keeps the
// arithmetic safe for any text.
constexpr long kExponentCap = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A text split into its number parts. For &H/&O the whole number is turned into its
// decimal digits, so one range test and one conversion serve both notations.
struct Parsed {
  bool valid = false;        // the text is a form or the beginning of one
  bool negative = false;
  std::string integerDigits;
  std::string fractionDigits;
  bool hasPoint = false;
  bool exponentNegative = false;
  std::string exponentDigits;  // empty when there is no exponent or it is still unfinished
};

// Decimal digits (most significant first) of the whole number written in `digits` in the
// given base; leading zeros are dropped ("" for zero).
std::string RadixToDecimal(const std::string& digits, int base) {
  std::vector<uint8_t> little;  // decimal digits, least significant first
  for (char c : digits) {
    int carry = HexDigitValue(c);
    for (uint8_t& d : little) {
      int v = d * base + carry;
      d = static_cast<uint8_t>(v % 10);
      carry = v / 10;
    }
    while (carry > 0) {
      little.push_back(static_cast<uint8_t>(carry % 10));
      carry /= 10;
    }
  }
  std::string out;
  for (auto it = little.rbegin(); it != little.rend(); ++it) out.push_back(static_cast<char>('0' + *it));
  return out;
}

Parsed ParseRadix(const std::string& t) {
  Parsed p;
  if (t.size() == 1) {  // a lone '&'
    p.valid = true;
    return p;
  }
  int base = 0;
  if (t[1] == 'H' || t[1] == 'h') base = 16;
  if (t[1] == 'O' || t[1] == 'o') base = 8;
  if (base == 0) return p;
  for (std::size_t i = 2; i < t.size(); ++i) {
    int v = HexDigitValue(t[i]);
    if (v < 0 || v >= base) return p;
  }
  p.integerDigits = RadixToDecimal(t.substr(2), base);
  p.valid = true;
  return p;
}

Parsed ParseDecimal(const std::string& t) {
  Parsed p;
  std::size_t i = 0;
  const std::size_t n = t.size();
  if (i < n && t[i] == '-') {
    p.negative = true;
    ++i;
  }
  while (i < n && IsDigit(t[i])) p.integerDigits.push_back(t[i++]);
  // A leading 0 stands alone: "0" and "0.5", never "00" or "05".
  if (p.integerDigits.size() > 1 && p.integerDigits[0] == '0') return p;
  if (i < n && t[i] == '.') {
    p.hasPoint = true;
    ++i;
    while (i < n && IsDigit(t[i])) p.fractionDigits.push_back(t[i++]);
  }
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    bool nonzero = false;
    for (char c : p.integerDigits + p.fractionDigits) nonzero = nonzero || c != '0';
    if (!nonzero) return p;
    if (p.hasPoint && p.fractionDigits.empty()) return p;  // "1.E5"
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      p.exponentNegative = t[i] == '-';
      ++i;
    }
    while (i < n && IsDigit(t[i])) p.exponentDigits.push_back(t[i++]);
    if (p.exponentDigits.size() > 1 && p.exponentDigits[0] == '0') return p;
  }
  if (i != n) return p;

  if (p.hasPoint) {
    std::size_t count = 0;
    if (p.integerDigits.empty() || p.integerDigits == "0") {
      std::size_t lead = 0;
      while (lead < p.fractionDigits.size() && p.fractionDigits[lead] == '0') ++lead;
      count = p.fractionDigits.size() - lead;
    } else {
      count = p.integerDigits.size() + (p.fractionDigits == "0" ? 0 : p.fractionDigits.size());
    }
    if (count > 8) return p;
  }
  p.valid = true;
  return p;
}

Parsed Parse(const std::string& t) {
  if (!t.empty() && t[0] == '&') return ParseRadix(t);
  return ParseDecimal(t);
}

long ExponentValue(const Parsed& p) {
  long e = 0;
  for (char c : p.exponentDigits) {
    e = e * 10 + (c - '0');
    if (e > kExponentCap) e = kExponentCap;
  }
  return p.exponentNegative ? -e : e;
}

// The magnitude, rounded half up to seven significant digits, must be 0 or lie within
// 1.401298E-45 .. 3.402823E+38. Done on the decimal digits, so no binary rounding blurs
// the limits.
bool InRange(const Parsed& p) {
  const std::string digits = p.integerDigits + p.fractionDigits;
  std::size_t first = 0;
  while (first < digits.size() && digits[first] == '0') ++first;
  if (first == digits.size()) return true;  // zero

  // Decimal exponent of the first significant digit.
  long exponent = static_cast<long>(p.integerDigits.size()) - 1 - static_cast<long>(first) + ExponentValue(p);

  long mantissa = 0;  // seven digits, 1000000 .. 9999999
  for (std::size_t k = 0; k < 7; ++k) {
    std::size_t at = first + k;
    mantissa = mantissa * 10 + (at < digits.size() ? digits[at] - '0' : 0);
  }
  if (first + 7 < digits.size() && digits[first + 7] >= '5') {
    ++mantissa;
    if (mantissa > 9999999) {
      mantissa = 1000000;
      ++exponent;
    }
  }
  if (exponent > 38 || (exponent == 38 && mantissa > 3402823)) return false;
  if (exponent < -45 || (exponent == -45 && mantissa < 1401298)) return false;
  return true;
}

bool IsFormOrBeginning(const std::string& t) {
  Parsed p = Parse(t);
  return p.valid && InRange(p);
}

// Length of the longest prefix of `t` whose every prefix is a form or a beginning of one.
std::size_t AcceptedPrefixLength(const std::string& t) {
  const std::size_t limit = t.size() < kMaxInputLength ? t.size() : kMaxInputLength;
  std::size_t length = 0;
  while (length < limit && IsFormOrBeginning(t.substr(0, length + 1))) ++length;
  return length;
}

}  // namespace

bool IsAcceptedInputText(const std::string& text) {
  return text.size() <= kMaxInputLength && AcceptedPrefixLength(text) == text.size();
}

EditOutcome EditNumberText(std::string& text, uint8_t character, bool extended) {
  if (extended) return EditOutcome::Ignored;
  if (character == kEnter) return EditOutcome::Enter;
  if (character == kBell) return EditOutcome::Bell;
  if (character == kBackspace) {
    if (text.empty()) return EditOutcome::Ignored;
    text.pop_back();
    return EditOutcome::Changed;
  }
  if (character < 32 || character == kDelete) return EditOutcome::Ignored;
  if (text.size() >= kMaxInputLength) return EditOutcome::Refused;
  std::string next = text;
  next.push_back(static_cast<char>(character));
  if (!IsAcceptedInputText(next)) return EditOutcome::Refused;
  text = std::move(next);
  return EditOutcome::Changed;
}

float InputTextValue(const std::string& text) {
  Parsed p = Parse(text.substr(0, AcceptedPrefixLength(text)));
  if (!p.valid) return 0.0f;  // cannot happen for an accepted prefix; kept for safety

  // Rebuild the complete leading number: an unfinished point, exponent or sign adds nothing.
  std::string number = p.negative ? "-" : "";
  number += p.integerDigits.empty() ? "0" : p.integerDigits;
  if (!p.fractionDigits.empty()) number += "." + p.fractionDigits;
  if (!p.exponentDigits.empty()) number += (p.exponentNegative ? "e-" : "e") + p.exponentDigits;

  // from_chars rounds the decimal text straight to the nearest float and ignores the locale.
  float value = 0.0f;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc()) return 0.0f;  // the range test keeps us from here
  return value + 0.0f;  // "-0" gives 0, not a negative zero
}

}  // namespace con
