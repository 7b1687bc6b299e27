// The editor behind the number input field. A text is held only if every text on the way
// to it (each of its prefixes) was itself a valid number or the beginning of one, so that
// Backspace can never leave a text the editor would have refused.
//
// A scanner reads a text character by character and keeps only what the rules look at
// (the counts of digits, the first eight significant ones, the exponent so far), so each
// character costs the same however long the text is. Typing a character into a held text
// needs only the new text tested, in one pass; a text of unknown origin is tested after
// each of its characters, which covers every prefix in the same single pass.
#include "number_input.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace con {
namespace {

constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kDelete = 127;

// With a point a number has at most this many digits (see CountedDigits).
constexpr std::size_t kMaxPointDigits = 8;

// Exponents beyond this are far out of range whatever the digits; saturating keeps the
// arithmetic safe for any text.
constexpr long kExponentCap = 100000;

// The whole number after &H or &O is kept in 128 bits. Rounded half up to seven digits,
// a whole number stays within 3.402823E+38 exactly when it is below 3.4028235E+38, that is
// 0xFFFFFF2A6D7FC1BE'F94AD08780000000 (any whole number but 0 is above the smallest
// magnitude).
constexpr uint64_t kRadixLimitHigh = 0xFFFFFF2A6D7FC1BEull;
constexpr uint64_t kRadixLimitLow = 0xF94AD08780000000ull;

bool IsDigit(char c) { return static_cast<unsigned>(c - '0') < 10; }

// The characters that stand in some form: the digits, the hexadecimal letters (E among
// them), the signs, the point, '&', H and O.
struct CharacterSet {
  bool contains[256];
};
constexpr CharacterSet kNumberCharacters = [] {
  CharacterSet set{};
  for (char c : std::string_view("0123456789ABCDEFabcdef-+.&HhOo"))
    set.contains[static_cast<uint8_t>(c)] = true;
  return set;
}();

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The first eight significant digits of a number (from the first that is not 0): they
// decide its rounding to seven.
struct LeadingDigits {
  std::array<uint8_t, 8> digits{};
  std::size_t count = 0;  // how many significant digits there are, kept or not

  void Add(int digit) {
    if (count == 0 && digit == 0) return;  // a 0 in front is not significant
    if (count < digits.size()) digits[count] = static_cast<uint8_t>(digit);
    ++count;
  }
};

// The magnitude, rounded half up to seven significant digits, must be 0 or lie within
// 1.401298E-45 .. 3.402823E+38; `exponent` is the decimal exponent of its first
// significant digit. Done on the decimal digits, so no binary rounding blurs the limits.
bool InRange(const LeadingDigits& leading, long exponent) {
  if (leading.count == 0) return true;  // zero
  long mantissa = 0;                    // seven digits, 1000000 .. 9999999
  for (std::size_t k = 0; k < 7; ++k) mantissa = mantissa * 10 + leading.digits[k];
  if (leading.digits[7] >= 5 && ++mantissa > 9999999) {
    mantissa = 1000000;
    ++exponent;
  }
  if (exponent > 38 || (exponent == 38 && mantissa > 3402823)) return false;
  if (exponent < -45 || (exponent == -45 && mantissa < 1401298)) return false;
  return true;
}

// Reads a number text one character at a time and keeps only what the rules look at.
// Read() follows the shape of the forms; WithinLimits() then tests the text read so far
// against the limits on digits and magnitude. Once Read() has refused a character the
// scanner is done: its state no longer describes any text.
class NumberScanner {
 public:
  // Reads the next character; false when no form begins with the text and it.
  bool Read(char c) { return IsDigit(c) ? ReadDigit(c - '0') : ReadOther(c); }

  // The text read so far keeps the limits: at most eight digits with a point, and a
  // magnitude in range.
  bool WithinLimits() const {
    if (IsRadix()) return RadixInRange();
    if (significant_.count == 0) return true;  // only zeros so far: none counts, and 0 is in range
    if (hasPoint_ && CountedDigits() > kMaxPointDigits) return false;
    // The first significant digit stands in the integer part unless that is empty or 0.
    const long first = (integerDigits_ == 0 || integerIsZero_) ? -1 - static_cast<long>(fractionZeros_)
                                                               : static_cast<long>(integerDigits_) - 1;
    return InRange(significant_, first + (exponentNegative_ ? -exponent_ : exponent_));
  }

  // Both at once: false when the text with `c` is neither a form nor the beginning of one.
  bool Take(char c) { return Read(c) && WithinLimits(); }

  bool IsRadix() const { return place_ == Place::Ampersand || place_ == Place::RadixDigits; }

  // The whole number after &H or &O, in hexadecimal digits.
  std::string RadixHex() const {
    std::string out;
    for (int shift = 124; shift >= 0; shift -= 4) {
      const uint64_t half = shift >= 64 ? radixHigh_ >> (shift - 64) : radixLow_ >> shift;
      const int digit = static_cast<int>(half & 15);
      if (digit != 0 || !out.empty()) out.push_back("0123456789abcdef"[digit]);
    }
    return out.empty() ? "0" : out;
  }

 private:
  enum class Place {
    Start,           // nothing read yet
    Sign,            // after the leading '-'
    Integer,         // in the digits before the point
    Fraction,        // after the point
    ExponentLetter,  // right after the E
    ExponentSign,    // right after the exponent's sign
    Exponent,        // in the exponent's digits
    Ampersand,       // after a leading '&'
    RadixDigits,     // after &H or &O
  };

  bool ReadDigit(int digit) {
    switch (place_) {
      case Place::Start:
      case Place::Sign:
        place_ = Place::Integer;
        [[fallthrough]];
      case Place::Integer:
        if (integerIsZero_) return false;  // a leading 0 stands alone: "0" and "0.5", never "05"
        integerIsZero_ = integerDigits_ == 0 && digit == 0;
        ++integerDigits_;
        significant_.Add(digit);
        return true;
      case Place::Fraction:
        if (digit == 0 && fractionZeros_ == fractionDigits_) ++fractionZeros_;
        ++fractionDigits_;
        significant_.Add(digit);
        return true;
      case Place::ExponentLetter:
      case Place::ExponentSign:
        place_ = Place::Exponent;
        return ReadExponentDigit(digit);
      case Place::Exponent:
        if (exponent_ == 0) return false;  // an exponent that begins with 0 is that 0 alone
        return ReadExponentDigit(digit);
      case Place::Ampersand:
        return false;
      case Place::RadixDigits:
        return ReadRadixDigit(digit);
    }
    return false;
  }

  bool ReadOther(char c) {
    switch (place_) {
      case Place::Start:
        if (c == '&') return MoveTo(Place::Ampersand);
        if (c == '-') return MoveTo(Place::Sign);
        [[fallthrough]];
      case Place::Sign:
        return c == '.' && ReadPoint();
      case Place::Integer:
        if (c == '.') return ReadPoint();
        return ReadExponentLetter(c);
      case Place::Fraction:
        return fractionDigits_ > 0 && ReadExponentLetter(c);  // never right after the point: "1.E5"
      case Place::ExponentLetter:
        if (c != '+' && c != '-') return false;
        exponentNegative_ = c == '-';
        return MoveTo(Place::ExponentSign);
      case Place::ExponentSign:
      case Place::Exponent:
        return false;
      case Place::Ampersand:
        if (c == 'H' || c == 'h') base_ = 16;
        if (c == 'O' || c == 'o') base_ = 8;
        return base_ != 0 && MoveTo(Place::RadixDigits);
      case Place::RadixDigits:
        return ReadRadixDigit(HexDigitValue(c));
    }
    return false;
  }

  bool MoveTo(Place place) {
    place_ = place;
    return true;
  }

  bool ReadPoint() {
    hasPoint_ = true;
    return MoveTo(Place::Fraction);
  }

  // The exponent letter E or e (never D), only after a digit other than 0.
  bool ReadExponentLetter(char c) {
    if ((c != 'E' && c != 'e') || significant_.count == 0) return false;
    return MoveTo(Place::ExponentLetter);
  }

  bool ReadExponentDigit(int digit) {
    exponent_ = exponent_ * 10 + digit;
    if (exponent_ > kExponentCap) exponent_ = kExponentCap;
    return true;
  }

  // Each digit shifts in 4 (&H) or 3 (&O) bits. A number that would pass 128 bits is far
  // out of range; it is kept at the largest 128-bit number.
  bool ReadRadixDigit(int value) {
    if (value < 0 || value >= base_) return false;
    const int bits = base_ == 16 ? 4 : 3;
    if ((radixHigh_ >> (64 - bits)) != 0) {
      radixHigh_ = radixLow_ = ~uint64_t{0};
      return true;
    }
    radixHigh_ = (radixHigh_ << bits) | (radixLow_ >> (64 - bits));
    radixLow_ = (radixLow_ << bits) | static_cast<uint64_t>(value);
    return true;
  }

  bool RadixInRange() const {
    return radixHigh_ < kRadixLimitHigh || (radixHigh_ == kRadixLimitHigh && radixLow_ < kRadixLimitLow);
  }

  // With a point, at most eight digits: the integer and fraction digits together or, when
  // the integer part is empty or a lone 0, the fraction digits after their leading zeros.
  // A fraction of a single 0 does not count.
  std::size_t CountedDigits() const {
    if (integerDigits_ == 0 || integerIsZero_) return fractionDigits_ - fractionZeros_;
    const bool fractionIsLoneZero = fractionDigits_ == 1 && fractionZeros_ == 1;
    return integerDigits_ + (fractionIsLoneZero ? 0 : fractionDigits_);
  }

  Place place_ = Place::Start;

  // A decimal number: the digits before and after the point, its significant digits and
  // its exponent (0 while there is none or it has no digits yet).
  std::size_t integerDigits_ = 0;
  bool integerIsZero_ = false;  // the integer part is a lone 0
  bool hasPoint_ = false;
  std::size_t fractionDigits_ = 0;
  std::size_t fractionZeros_ = 0;  // the zeros the fraction begins with
  LeadingDigits significant_;
  bool exponentNegative_ = false;
  long exponent_ = 0;

  // After &H or &O: the base and the whole number, in two halves of 64 bits.
  int base_ = 0;
  uint64_t radixHigh_ = 0;
  uint64_t radixLow_ = 0;
};

}  // namespace

bool IsAcceptedInputText(const std::string& text) {
  if (text.size() > kMaxInputLength) return false;
  NumberScanner scanner;
  for (char c : text)
    if (!scanner.Take(c)) return false;
  return true;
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
  if (!kNumberCharacters.contains[character]) return EditOutcome::Refused;
  // The text is one the editor holds, so every text on the way to it was accepted: only
  // the text with the new character needs the limits tested. (A text the editor did not
  // give is read safely, but it may take a character that it would have refused.)
  NumberScanner scanner;
  for (char c : text)
    if (!scanner.Read(c)) return EditOutcome::Refused;
  if (!scanner.Take(static_cast<char>(character))) return EditOutcome::Refused;
  text.push_back(static_cast<char>(character));
  return EditOutcome::Changed;
}

float InputTextValue(const std::string& text) {
  // The longest beginning of the text that the editor would hold.
  const std::size_t limit = text.size() < kMaxInputLength ? text.size() : kMaxInputLength;
  std::size_t length = 0;
  NumberScanner scanner;
  while (length < limit && scanner.Take(text[length])) ++length;
  if (length < limit) {  // a character was refused, perhaps after it was half read
    scanner = NumberScanner();
    for (std::size_t k = 0; k < length; ++k) scanner.Read(text[k]);
  }

  // The complete leading number: an unfinished point, exponent or sign after the last
  // digit adds nothing.
  std::string number;
  auto format = std::chars_format::general;
  if (scanner.IsRadix()) {
    number = scanner.RadixHex();
    format = std::chars_format::hex;
  } else {
    number = text.substr(0, length);
    while (!number.empty() && !IsDigit(number.back())) number.pop_back();
    if (number.empty()) return 0.0f;
  }

  // from_chars rounds the digits straight to the nearest float and ignores the locale.
  float value = 0.0f;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value, format);
  if (result.ec != std::errc()) return 0.0f;  // the range test keeps us from here
  return value + 0.0f;  // "-0" gives 0, not a negative zero
}

}  // namespace con
