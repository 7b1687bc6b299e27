// Fuzzes the number input editor with any sequence of keys. A byte 0 followed by another
// byte is an extended key (its scan code); every other byte is a key giving that
// character. Enter ends the field: its value is checked and a new, empty field begins.
//
// Every outcome is predicted apart from the editor: the harness keeps the text it expects
// the field to hold and a reference of the accepted forms of its own, which tests a whole
// text at once and the range against the exact limits that rounding to seven digits gives.
// A text is held only if each text on the way to it was held, so the text expected with a
// typed character is held exactly when it is itself a form or the beginning of one.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "number_input.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "number input: %s; text \"%s\" (%zu chars)\n", what, text.c_str(), text.size());
  std::abort();
}

bool IsDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Where the first `a` or `b` stands, or npos.
std::size_t FindEither(std::string_view s, char a, char b) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == a || s[i] == b) return i;
  return std::string_view::npos;
}

// No form holds a character but these.
bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '-' || c == '+' ||
         c == '.' || c == '&' || c == 'H' || c == 'h' || c == 'O' || c == 'o';
}

int RadixDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

std::string_view StripLeadingZeros(std::string_view s) {
  std::size_t at = 0;
  while (at < s.size() && s[at] == '0') ++at;
  return s.substr(at);
}

std::string_view StripTrailingZeros(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == '0') --end;
  return s.substr(0, end);
}

// A nonzero decimal magnitude d.ddd x 10^exponent, its digits without leading or trailing
// zeros, so that two of them compare by exponent and then as strings.
struct Scientific {
  std::string_view digits;
  long exponent;
};

bool Below(const Scientific& a, const Scientific& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent;
  return std::lexicographical_compare(a.digits.begin(), a.digits.end(), b.digits.begin(), b.digits.end());
}

// Rounded half up to seven digits, a magnitude lies within 1.401298E-45 .. 3.402823E+38
// exactly when it lies within 1.4012975E-45 (included) .. 3.4028235E+38 (excluded).
constexpr Scientific kSmallest{"14012975", -45};
constexpr Scientific kAboveLargest{"34028235", 38};

bool DecimalInRange(const Scientific& m) { return !Below(m, kSmallest) && Below(m, kAboveLargest); }

// 3.4028235E+38 as an integer (below 2^128).
constexpr unsigned __int128 AboveLargestInteger() {
  unsigned __int128 v = 34028235;
  for (int k = 0; k < 31; ++k) v *= 10;
  return v;
}
constexpr unsigned __int128 kAboveLargestInteger = AboveLargestInteger();

bool RadixIsFormOrBeginning(std::string_view t) {
  if (t.size() == 1) return true;  // "&"
  int base = 0;
  if (t[1] == 'H' || t[1] == 'h') base = 16;
  if (t[1] == 'O' || t[1] == 'o') base = 8;
  if (base == 0) return false;
  // Beyond this, one more digit passes the limit whatever it is.
  const unsigned __int128 lastBeforeDigit = base == 16 ? kAboveLargestInteger / 16 : kAboveLargestInteger / 8;
  unsigned __int128 v = 0;
  for (char c : t.substr(2)) {
    const int d = RadixDigit(c);
    if (d >= base || v > lastBeforeDigit) return false;
    v = v * base + d;
    if (v >= kAboveLargestInteger) return false;
  }
  return true;
}

// The accepted forms and their beginnings, tested on the whole text (asked only about
// texts no longer than the field).
bool IsFormOrBeginning(std::string_view t) {
  if (t.size() > con::kMaxInputLength) Fail("the reference was asked about an overlong text", std::string(t));
  // The last character is looked at first: it is the one a key has just added.
  if (!t.empty() && !IsNumberCharacter(t.back())) return false;
  if (!t.empty() && t[0] == '&') return RadixIsFormOrBeginning(t);
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);

  const std::size_t letter = FindEither(t, 'E', 'e');
  const std::string_view mantissa = t.substr(0, letter);
  const std::size_t point = FindEither(mantissa, '.', '.');
  const bool hasPoint = point != std::string_view::npos;
  const std::string_view integer = mantissa.substr(0, point);
  const std::string_view fraction = hasPoint ? mantissa.substr(point + 1) : std::string_view();
  if (!IsDigits(integer) || !IsDigits(fraction)) return false;
  if (integer.size() > 1 && integer[0] == '0') return false;

  // The digits that carry the value, from the first that is not 0.
  char buffer[con::kMaxInputLength];
  std::copy(fraction.begin(), fraction.end(), std::copy(integer.begin(), integer.end(), buffer));
  const std::string_view mantissaDigits(buffer, integer.size() + fraction.size());
  const std::string_view integerSignificant = StripLeadingZeros(integer);
  const std::string_view significant = StripLeadingZeros(mantissaDigits);

  long exponent = 0;
  if (letter != std::string_view::npos) {
    if (significant.empty()) return false;
    if (hasPoint && fraction.empty()) return false;
    std::string_view e = t.substr(letter + 1);
    const bool negative = !e.empty() && e[0] == '-';
    if (!e.empty() && (e[0] == '-' || e[0] == '+')) e.remove_prefix(1);
    if (!IsDigits(e)) return false;
    if (e.size() > 1 && e[0] == '0') return false;
    for (char c : e) exponent = exponent < 10000000 ? exponent * 10 + (c - '0') : exponent;
    if (negative) exponent = -exponent;
  }

  if (hasPoint) {
    // The counted digits: the integer part and the fraction (unless it is a lone 0), with
    // the zeros in front dropped, so a lone 0 before the point counts for nothing either.
    const std::string_view counted = fraction == "0" ? integer : mantissaDigits;
    if (StripLeadingZeros(counted).size() > 8) return false;
  }

  if (significant.empty()) return true;  // zero
  // Where the first significant digit stands: in the integer part, or after the fraction's zeros.
  const long first = !integerSignificant.empty()
                         ? static_cast<long>(integerSignificant.size()) - 1
                         : -1 - static_cast<long>(fraction.size() - StripLeadingZeros(fraction).size());
  return DecimalInRange({StripTrailingZeros(significant), first + exponent});
}

// The value Enter should give, computed apart from the editor: the complete leading
// number read by the C library (or, for &H/&O, exactly in 128-bit integers).
bool ReferenceValue(const std::string& t, float& out) {
  if (!t.empty() && t[0] == '&') {
    if (t.size() < 2) {
      out = 0.0f;
      return true;
    }
    const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    unsigned __int128 v = 0;
    for (std::size_t i = 2; i < t.size(); ++i) {
      const int d = RadixDigit(t[i]);
      const unsigned __int128 limit = (~static_cast<unsigned __int128>(0) - d) / base;
      if (v > limit) return false;  // beyond 128 bits: the editor should have refused it
      v = v * base + d;
    }
    out = static_cast<float>(v);
    return true;
  }
  std::string s = t;
  // Drop what is still unfinished: a trailing point, exponent letter or sign.
  while (!s.empty() && s.back() != 0 && std::strchr(".eE+-", s.back()) != nullptr) s.pop_back();
  out = s.empty() ? 0.0f : std::strtof(s.c_str(), nullptr);
  out += 0.0f;
  return true;
}

void CheckEnterValue(const std::string& text) {
  const float v = con::InputTextValue(text);
  if (!std::isfinite(v)) Fail("Enter gives a value that is not finite", text);
  const float m = std::fabs(v);
  if (m != 0.0f && (m < FLT_TRUE_MIN || m > FLT_MAX)) Fail("Enter gives a value out of range", text);
  if (std::signbit(v) && v == 0.0f) Fail("Enter gives a negative zero", text);
  float ref = 0.0f;
  if (!ReferenceValue(text, ref)) Fail("holds a whole number beyond 128 bits", text);
  if (std::memcmp(&ref, &v, sizeof v) != 0) {
    std::fprintf(stderr, "value %.9g, expected %.9g\n", static_cast<double>(v), static_cast<double>(ref));
    Fail("Enter gives another value than the leading number", text);
  }
}

void CheckHeldText(const std::string& text) {
  if (!con::IsAcceptedInputText(text)) Fail("IsAcceptedInputText refuses a held text", text);
  CheckEnterValue(text);
}

// Any text, not only one the editor holds: IsAcceptedInputText says whether each of its
// beginnings is held, and InputTextValue reads the longest held beginning.
void CheckAnyText(const std::string& text) {
  std::size_t held = 0;
  while (held < text.size() && held < con::kMaxInputLength &&
         IsFormOrBeginning(std::string_view(text).substr(0, held + 1)))
    ++held;
  if (con::IsAcceptedInputText(text) != (held == text.size()))
    Fail("IsAcceptedInputText disagrees on a text", text);
  float ref = 0.0f;
  if (!ReferenceValue(text.substr(0, held), ref)) Fail("a held beginning beyond 128 bits", text);
  const float v = con::InputTextValue(text);
  if (std::memcmp(&ref, &v, sizeof v) != 0) Fail("InputTextValue disagrees on a text", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckAnyText(std::string(reinterpret_cast<const char*>(data), size));

  std::string text;      // what the editor holds
  std::string expected;  // what it should hold
  for (size_t i = 0; i < size; ++i) {
    const bool extended = data[i] == 0 && i + 1 < size;
    const uint8_t character = extended ? 0 : data[i];
    if (extended) ++i;  // the scan code; the editor does not need it
    const con::EditOutcome outcome = con::EditNumberText(text, character, extended);

    con::EditOutcome want = con::EditOutcome::Ignored;
    if (extended) {
      want = con::EditOutcome::Ignored;
    } else if (character == 13) {
      want = con::EditOutcome::Enter;
    } else if (character == 7) {
      want = con::EditOutcome::Bell;
    } else if (character == 8) {
      if (!expected.empty()) {
        expected.pop_back();
        want = con::EditOutcome::Changed;
      }
    } else if (character >= 32 && character != 127) {
      expected.push_back(static_cast<char>(character));
      if (expected.size() <= con::kMaxInputLength && IsFormOrBeginning(expected)) {
        want = con::EditOutcome::Changed;
      } else {
        expected.pop_back();
        want = con::EditOutcome::Refused;
      }
    }
    if (outcome != want) {
      std::fprintf(stderr, "key %u%s: outcome %d, expected %d\n", character, extended ? " (extended)" : "",
                   static_cast<int>(outcome), static_cast<int>(want));
      Fail("a key has another outcome than expected", expected);
    }
    // The editor only ever changes the end of the text; the whole text is compared when
    // the field ends.
    if (text.size() != expected.size() || (!text.empty() && text.back() != expected.back()))
      Fail("the text is not the one expected", text);
    if (outcome == con::EditOutcome::Enter) {
      if (text != expected) Fail("the text is not the one expected", text);
      CheckHeldText(text);
      text.clear();
      expected.clear();
    }
  }
  if (text != expected) Fail("the text is not the one expected", text);
  CheckHeldText(text);
  return 0;
}
