// Number to text and the number picture.
//
// Both work from the exact decimal expansion of the stored single-precision value, cut
// to its first 17 significant digits, and round half up on that digit string. Rounding
// the 7-digit text form instead would round 2.675 (stored as 2.67499995...) the wrong way.
#include "number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace con {
namespace {

constexpr int kSignificant = 17;

// The first 17 significant digits of |value| (value finite and not zero), truncated, and
// the decimal exponent of the first one: |value| = d0.d1d2... x 10^exponent.
struct Digits {
  char d[kSignificant];
  int exponent;
};

// The C library's way: glibc prints the exact binary value.
Digits ExactDigitsByPrinting(float value) {
  // |value| = mantissa x 2^power with an odd mantissa. Its exact expansion ends at the
  // digit 10^power when power < 0, so printing that many digits is exact without printing
  // the 100-odd digits of the worst case.
  int power = 0;
  const double magnitude = std::fabs(static_cast<double>(value));
  uint32_t mantissa = static_cast<uint32_t>(std::ldexp(std::frexp(magnitude, &power), 24));
  power -= 24;
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++power;
  }
  // Decimal exponent of the first digit, never underestimated.
  const int top = static_cast<int>(std::floor((std::ilogb(magnitude) + 1) * 0.30102999566398120));
  int precision = power < 0 ? top - power : top;
  if (precision < kSignificant - 1) precision = kSignificant - 1;

  char buf[160];
  std::snprintf(buf, sizeof buf, "%.*e", precision, magnitude);
  Digits out;
  out.d[0] = buf[0];
  for (int i = 1; i < kSignificant; ++i) out.d[i] = buf[i + 1];  // skip the point
  const char* e = buf + precision + 2;
  out.exponent = std::atoi(e + 1);
  return out;
}

using Wide = unsigned __int128;

constexpr int kWideDecimals = 31;  // 10^31 x 2^24 < 2^128

constexpr std::array<Wide, 39> MakePowersOfTen() {
  std::array<Wide, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<Wide, 39> kPowerOfTen = MakePowersOfTen();  // 10^38 < 2^128

// The integer way, for normal values from about 1E-15 up to 2^127: |value| = m x 2^p, and
// n = m x 2^p, or the whole part of m x 10^31 / 2^-p, is a 128-bit integer whose first 17
// digits are those of |value|. False where it does not apply.
bool ExactDigitsByIntegers(float value, Digits& out) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  if (biased == 0 || biased == 0xFF) return false;  // zero, subnormal, infinite, NaN
  const uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;
  const int p = biased - 150;
  Wide n;
  int scale;  // n is the whole part of |value| x 10^scale
  if (p >= 0) {
    if (p > 103) return false;  // more than 127 bits
    n = Wide{m} << p;
    scale = 0;
  } else {
    if (p < -100) return false;
    n = (Wide{m} * kPowerOfTen[kWideDecimals]) >> -p;
    scale = kWideDecimals;
  }
  // Its number of digits, from its number of bits (n >= 2^23 here).
  const uint64_t high = static_cast<uint64_t>(n >> 64);
  const int width = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(static_cast<uint64_t>(n));
  int count = (width * 1233) >> 12;  // floor(width x log10(2)), one short at most
  if (n >= kPowerOfTen[static_cast<std::size_t>(count)]) ++count;
  if (count < kSignificant && scale != 0) return false;  // too small: the dropped fraction holds digits
  // The first 17 digits, truncated, or n followed by zeros.
  const int shift = count - kSignificant;
  uint64_t head = shift > 0 ? static_cast<uint64_t>(n / kPowerOfTen[static_cast<std::size_t>(shift)])
                            : static_cast<uint64_t>(n * kPowerOfTen[static_cast<std::size_t>(-shift)]);
  for (int i = kSignificant - 1; i >= 0; --i) {
    out.d[i] = static_cast<char>('0' + head % 10);
    head /= 10;
  }
  out.exponent = count - 1 - scale;
  return true;
}

Digits ExactDigits(float value) {
  Digits out;
  if (ExactDigitsByIntegers(value, out)) return out;
  return ExactDigitsByPrinting(value);
}

// Adds one unit in the last place of the digit string; true when it carried out of the
// front (the string is then all zeros and a leading 1 is missing).
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return false;
    }
  }
  return true;
}

void AppendExponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int e = std::abs(exponent);
  if (e >= 100) out += static_cast<char>('0' + e / 100);
  out += static_cast<char>('0' + e / 10 % 10);
  out += static_cast<char>('0' + e % 10);
}

// |value| rounded half up to `decimals` places: the integer digits without leading zeros
// (empty for an integer part of 0) and exactly `decimals` fraction digits.
struct Rounded {
  std::string integer;
  std::string fraction;
};

Rounded RoundFixed(float value, int decimals) {
  Rounded r;
  if (value == 0.0f) {
    r.fraction.assign(decimals, '0');
    return r;
  }
  const Digits s = ExactDigits(value);
  int intDigits = s.exponent + 1;       // digits before the point (may be <= 0)
  long kept = static_cast<long>(intDigits) + decimals;  // significant digits that stay
  if (kept < 0) {
    r.fraction.assign(decimals, '0');
    return r;
  }
  std::string digits;
  if (kept <= kSignificant) {
    digits.assign(s.d, static_cast<std::size_t>(kept));
    if (kept < kSignificant && s.d[kept] >= '5') {
      if (Increment(digits)) {
        digits.insert(digits.begin(), '1');
        ++intDigits;
      }
    }
  } else {
    digits.assign(s.d, kSignificant);
    digits.append(static_cast<std::size_t>(kept - kSignificant), '0');
  }
  if (intDigits > 0) {
    r.integer = digits.substr(0, static_cast<std::size_t>(intDigits));
    r.fraction = digits.substr(static_cast<std::size_t>(intDigits));
  } else {
    r.fraction.assign(static_cast<std::size_t>(-intDigits), '0');
    r.fraction += digits;
  }
  return r;
}

// One field: `places` integer places, and a point with `decimals` places when `point`.
void AppendField(std::string& out, float value, int places, bool point, int decimals) {
  const bool negative = value < 0.0f;
  Rounded r = RoundFixed(value, point ? decimals : 0);
  const int sign = negative ? 1 : 0;
  // A lone 0 before the point only when a place is free; a field without decimals
  // always shows its 0, widening if it must.
  if (r.integer.empty() &&
      (!point || decimals == 0 || static_cast<int>(r.integer.size()) + sign + 1 <= places)) {
    r.integer = "0";
  }
  const int need = static_cast<int>(r.integer.size()) + sign;
  if (need > places) {
    out += '%';
  } else {
    out.append(static_cast<std::size_t>(places - need), ' ');
  }
  if (negative) out += '-';
  out += r.integer;
  if (point) {
    out += '.';
    out += r.fraction;
  }
}

constexpr int kWholeNumberText = 8;  // a sign and seven digits

// The text of a whole number of magnitude below 10,000,000 (fixed notation shows such a
// number with all its digits, and each is exact in single precision), written into
// `text`; returns its length (2 to 8), or 0 for any other value. The day counter's
// numbers, below 1000, are formed without a loop. The characters are put together in one
// word and stored at once: the copy that reads them next would wait for separate byte
// stores to finish first.
inline int WholeNumberText(float value, char* text) {
  if (!(value > -1e7f && value < 1e7f)) return 0;  // NaN fails too
  const int32_t whole = static_cast<int32_t>(value);
  if (static_cast<float>(whole) != value) return 0;
  uint32_t u = whole < 0 ? static_cast<uint32_t>(-whole) : static_cast<uint32_t>(whole);
  // Character i in bits 8i to 8i + 7.
  uint64_t word = whole < 0 ? '-' : ' ';
  int length;
  if (u < 10) {
    word |= uint64_t{'0' + u} << 8;
    length = 2;
  } else if (u < 100) {
    const uint32_t tens = u / 10;
    word |= uint64_t{'0' + tens} << 8 | uint64_t{'0' + (u - 10 * tens)} << 16;
    length = 3;
  } else if (u < 1000) {
    const uint32_t hundreds = u / 100, tens = u / 10;
    word |= uint64_t{'0' + hundreds} << 8 | uint64_t{'0' + (tens - 10 * hundreds)} << 16 |
            uint64_t{'0' + (u - 10 * tens)} << 24;
    length = 4;
  } else {
    length = 5 + (u >= 10000) + (u >= 100000) + (u >= 1000000);
    for (int i = length - 1; i > 0; --i) {
      const uint32_t rest = u / 10;
      word |= uint64_t{'0' + (u - 10 * rest)} << (8 * i);
      u = rest;
    }
  }
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(text, &word, sizeof word);
#else
  for (int i = 0; i < kWholeNumberText; ++i) text[i] = static_cast<char>(word >> (8 * i));
#endif
  return length;
}

}  // namespace

bool WholeNumberToText(float value, std::string& out) {
  char text[kWholeNumberText];
  const int length = WholeNumberText(value, text);
  if (length == 0) return false;
  out.assign(text, static_cast<std::size_t>(length));
  return true;
}

std::string NumberToText(float value) {
  // Counters and dates: whole numbers, written directly.
  char text[kWholeNumberText];
  if (const int length = WholeNumberText(value, text))
    return std::string(text, static_cast<std::size_t>(length));
  return NumberToTextByExpansion(value);
}

std::string NumberToTextByExpansion(float value) {
  if (value == 0.0f) return " 0";  // negative zero too
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";

  const Digits s = ExactDigits(value);
  std::string digits(s.d, 7);
  int exponent = s.exponent;
  if (s.d[7] >= '5' && Increment(digits)) {
    digits = "1000000";
    ++exponent;
  }
  std::size_t count = digits.find_last_not_of('0') + 1;
  digits.resize(count);
  const int n = static_cast<int>(count);

  std::string out(1, value < 0 ? '-' : ' ');
  // Digits after the point in fixed notation.
  const int fractionDigits = exponent >= 0 ? (n > exponent + 1 ? n - exponent - 1 : 0)
                                           : -exponent - 1 + n;
  if (exponent <= 6 && fractionDigits <= 7) {
    if (exponent >= 0) {
      if (n <= exponent + 1) {
        out += digits;
        out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
      } else {
        out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out.append(digits, static_cast<std::size_t>(exponent + 1), std::string::npos);
      }
    } else {
      out += '.';
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
    return out;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  AppendExponent(out, exponent);
  return out;
}

PictureText FormatPicture(const std::string& picture, float value) {
  PictureText result;
  if (!std::isfinite(value)) {
    // No text at all, not even the template's literal parts.
    result.ok = false;
    return result;
  }
  std::string& out = result.text;
  out.reserve(picture.size() + 8);
  const std::size_t size = picture.size();
  std::size_t i = 0;
  while (i < size) {
    if (picture[i] != '#') {
      out += picture[i++];
      continue;
    }
    int places = 0;
    while (i < size && picture[i] == '#') {
      ++places;
      ++i;
    }
    bool point = false;
    int decimals = 0;
    if (i < size && picture[i] == '.') {
      point = true;
      ++i;
      while (i < size && picture[i] == '#') {
        ++decimals;
        ++i;
      }
    }
    AppendField(out, value, places, point, decimals);
  }
  return result;
}

}  // namespace con
