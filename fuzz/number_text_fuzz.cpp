// Fuzzes the number picture and number to text. The first four bytes are the bits of the
// float (any: NaN, infinities, subnormals, negative zero); the rest is the template. The
// same four bytes read as an integer give whole numbers around the range that number to
// text writes directly, which random bits seldom hit.
//
// The expected texts are built from an exact decimal expansion of the float computed here
// with plain big-integer arithmetic (m x 2^e, or m x 5^-e / 10^-e), so the check does not
// share the formatter's use of the C library.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, float v, const std::string& picture, const std::string& got,
                       const std::string& want) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  std::fprintf(stderr, "number text: %s\n  value %.9g (0x%08x), picture \"%s\"\n  got  \"%s\"\n  want \"%s\"\n", what,
               static_cast<double>(v), bits, picture.c_str(), got.c_str(), want.c_str());
  std::abort();
}

// Decimal digits, least significant first.
using Big = std::vector<uint8_t>;

void MulSmall(Big& a, unsigned k) {
  unsigned carry = 0;
  for (uint8_t& d : a) {
    unsigned v = d * k + carry;
    d = static_cast<uint8_t>(v % 10);
    carry = v / 10;
  }
  while (carry) {
    a.push_back(static_cast<uint8_t>(carry % 10));
    carry /= 10;
  }
}

// |v| = digits x 10^-scale exactly, digits most significant first without leading zeros.
struct Exact {
  std::string digits;
  long scale = 0;
};

Exact ExpandExactly(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  uint32_t mantissa = bits & 0x7FFFFF;
  int exp2;
  if (biased == 0) {
    exp2 = -149;  // subnormal
  } else {
    mantissa |= 0x800000;
    exp2 = biased - 150;
  }
  Big n;
  for (uint32_t m = mantissa; m; m /= 10) n.push_back(static_cast<uint8_t>(m % 10));
  Exact e;
  if (exp2 >= 0) {
    for (int i = 0; i < exp2; ++i) MulSmall(n, 2);
  } else {
    for (int i = 0; i < -exp2; ++i) MulSmall(n, 5);
    e.scale = -exp2;
  }
  for (auto it = n.rbegin(); it != n.rend(); ++it) e.digits.push_back(static_cast<char>('0' + *it));
  return e;
}

// Cut to the first 17 significant digits (the rest become zeros).
Exact Truncate17(Exact e) {
  if (e.digits.size() > 17) {
    e.scale -= static_cast<long>(e.digits.size()) - 17;
    e.digits.resize(17);
  }
  return e;
}

// Adds one to a decimal string (most significant first).
std::string PlusOne(std::string s) {
  for (std::size_t i = s.size(); i-- > 0;) {
    if (s[i] == '9') {
      s[i] = '0';
    } else {
      ++s[i];
      return s;
    }
  }
  return "1" + s;
}

// round_half_up(|v| x 10^decimals) on the 17-digit expansion, as a decimal string
// without leading zeros ("" for zero).
std::string ScaledRounded(const Exact& t, long decimals) {
  // t.digits x 10^(decimals - scale)
  const long shift = decimals - t.scale;
  std::string r;
  if (shift >= 0) {
    r = t.digits + std::string(static_cast<std::size_t>(shift), '0');
  } else {
    const long drop = -shift;
    const long keep = static_cast<long>(t.digits.size()) - drop;
    if (keep < 0) return "";
    r = t.digits.substr(0, static_cast<std::size_t>(keep));
    if (t.digits[static_cast<std::size_t>(keep)] >= '5') r = PlusOne(r.empty() ? "0" : r);
  }
  std::size_t z = r.find_first_not_of('0');
  return z == std::string::npos ? "" : r.substr(z);
}

std::string ExpectedField(float v, int places, bool point, int decimals) {
  const bool negative = v < 0.0f;
  std::string scaled = v == 0.0f ? "" : ScaledRounded(Truncate17(ExpandExactly(v)), point ? decimals : 0);
  const std::size_t d = static_cast<std::size_t>(point ? decimals : 0);
  if (scaled.size() < d) scaled.insert(0, d - scaled.size(), '0');
  std::string integer = scaled.substr(0, scaled.size() - d);
  const std::string fraction = scaled.substr(scaled.size() - d);
  const int sign = negative ? 1 : 0;
  if (integer.empty()) {
    // "0" before the point when a place is free; a field without decimals always shows it.
    if (!point || decimals == 0 || sign + 1 <= places) integer = "0";
  }
  std::string out;
  const int need = static_cast<int>(integer.size()) + sign;
  if (need > places)
    out += '%';
  else
    out.append(static_cast<std::size_t>(places - need), ' ');
  if (negative) out += '-';
  out += integer;
  if (point) out += "." + fraction;
  return out;
}

std::string ExpectedPicture(const std::string& picture, float v) {
  std::string out;
  std::size_t i = 0;
  while (i < picture.size()) {
    if (picture[i] != '#') {
      out += picture[i++];
      continue;
    }
    int places = 0, decimals = 0;
    bool point = false;
    while (i < picture.size() && picture[i] == '#') ++places, ++i;
    if (i < picture.size() && picture[i] == '.') {
      point = true;
      ++i;
      while (i < picture.size() && picture[i] == '#') ++decimals, ++i;
    }
    out += ExpectedField(v, places, point, decimals);
  }
  return out;
}

// The 7-digit form: digits without trailing zeros and the decimal exponent of the first.
void SevenDigits(float v, std::string& digits, int& exponent) {
  const Exact t = Truncate17(ExpandExactly(v));
  exponent = static_cast<int>(static_cast<long>(t.digits.size()) - 1 - t.scale);
  digits = t.digits.substr(0, 7);
  if (digits.size() < 7) digits.append(7 - digits.size(), '0');
  if (t.digits.size() > 7 && t.digits[7] >= '5') {
    digits = PlusOne(digits);
    if (digits.size() > 7) {
      digits.resize(7);
      ++exponent;
    }
  }
  digits.resize(digits.find_last_not_of('0') + 1);
}

std::string ExpectedNumberText(float v) {
  if (v == 0.0f) return " 0";
  std::string digits;
  int x;
  SevenDigits(v, digits, x);
  const int n = static_cast<int>(digits.size());
  std::string out(1, v < 0.0f ? '-' : ' ');
  const int after = x >= 0 ? std::max(0, n - x - 1) : n - x - 1;
  if (x <= 6 && after <= 7) {
    if (x < 0) {
      out += "." + std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
    } else if (n <= x + 1) {
      out += digits + std::string(static_cast<std::size_t>(x + 1 - n), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(x + 1)) + "." + digits.substr(static_cast<std::size_t>(x + 1));
    }
    return out;
  }
  out += digits[0];
  if (n > 1) out += "." + digits.substr(1);
  char e[8];
  std::snprintf(e, sizeof e, "E%c%02d", x < 0 ? '-' : '+', std::abs(x));
  return out + e;
}

void CheckPicture(const std::string& picture, float v) {
  const con::PictureText got = con::FormatPicture(picture, v);
  if (!std::isfinite(v)) {
    if (got.ok) Fail("a NaN or infinity formatted as ok", v, picture, got.text, "");
    if (!got.text.empty()) Fail("a NaN or infinity gave text", v, picture, got.text, "");
    return;
  }
  if (!got.ok) Fail("a finite value was refused", v, picture, got.text, "");
  const std::string want = ExpectedPicture(picture, v);
  if (got.text != want) Fail("picture text differs", v, picture, got.text, want);
}

// Whether v is a whole number whose integer part has at most seven digits, from the
// exact expansion: no digit but 0 after the point.
bool WholeOfSevenDigits(float v) {
  if (!std::isfinite(v)) return false;
  if (v == 0.0f) return true;
  const Exact e = ExpandExactly(v);
  const long size = static_cast<long>(e.digits.size());
  if (e.scale >= size) return false;  // below 1
  const std::size_t point = static_cast<std::size_t>(size - e.scale);
  if (e.digits.find_first_not_of('0', point) != std::string::npos) return false;
  return size - e.scale <= 7;
}

void CheckNumberText(float v) {
  const std::string got = con::NumberToText(v);
  // Both ways number to text takes: the whole-number way only for the whole numbers of
  // at most seven digits, the expansion for any value.
  std::string direct = "untouched";
  const bool taken = con::WholeNumberToText(v, direct);
  if (taken != WholeOfSevenDigits(v))
    Fail(taken ? "written directly, but not a whole number of 7 digits"
               : "a whole number of 7 digits not written directly",
         v, "", direct, "");
  if (!taken && direct != "untouched")
    Fail("the whole-number way refused but set the text", v, "", direct, "untouched");
  if (!std::isfinite(v)) {
    if (got.empty()) Fail("no text for a NaN or infinity", v, "", got, "");
    return;
  }
  const std::string want = ExpectedNumberText(v);
  if (got != want) Fail("number to text differs", v, "", got, want);
  const std::string expanded = con::NumberToTextByExpansion(v);
  if (expanded != want) Fail("the expansion differs", v, "", expanded, want);
  if (taken && direct != want) Fail("the whole-number way differs", v, "", direct, want);
  // And it reads back as the value rounded to seven significant digits.
  std::string digits;
  int x = 0;
  if (v != 0.0f) SevenDigits(v, digits, x);
  char ref[64];
  std::snprintf(ref, sizeof ref, "%s0.%se%d", v < 0.0f ? "-" : "", digits.empty() ? "0" : digits.c_str(), x + 1);
  if (std::strtof(got.c_str(), nullptr) != std::strtof(ref, nullptr))
    Fail("number to text does not read back", v, "", got, ref);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  float v;
  std::memcpy(&v, data, sizeof v);
  const std::string picture(reinterpret_cast<const char*>(data + 4), size - 4);
  CheckNumberText(v);
  CheckNumberText(-v);
  int32_t k;
  std::memcpy(&k, data, sizeof k);
  CheckNumberText(static_cast<float>(k % 10000002));  // up to 10,000,001 either way
  CheckNumberText(static_cast<float>(k >> 7));         // up to 2^24 either way
  // A few steps from a power of ten: where a digit is added, and 10,000,000 itself.
  static const int32_t kPowers[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  const int32_t near = kPowers[(k >> 8) & 7] + static_cast<int8_t>(k & 0xFF) / 32;  // -4 to +3
  CheckNumberText(static_cast<float>((k >> 11) & 1 ? -near : near));
  CheckPicture(picture, v);
  CheckPicture(picture, -v);
  return 0;
}
