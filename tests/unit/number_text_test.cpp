// Number to text and the number picture.
#include "number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace con {
namespace {

// Checks two ways of turning a number into text: NumberToText, which picks its own layout, and
// FormatPicture, which fills the # fields of a template. Tables of inputs and expected strings
// feed one parameterized test for each function, while plain loops cover reading back, computed
// tick values and values that are not finite. Expected strings are exact, blanks included, because
// the first character of a NumberToText result is the sign place: a blank or a minus. The cases
// share no state, so rows can stand in any order.
struct TextCase {
  float value;
  const char* text;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.value << " -> \"" << c.text << '"'; }

// Adds no members: it ties the parameter type to the suite so that several groups can share one
// test body. Each group needs its own prefix, which becomes part of the test name.
class NumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberText, WritesTheValue) { EXPECT_EQ(NumberToText(GetParam().value), GetParam().text); }

// Up to seven digits are written out in full: 9999999 stays plain, while the next whole number,
// 1e7, turns into 1E+07. Negative zero gets the blank, not the minus.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, NumberText,
    ::testing::Values(TextCase{1986.0f, " 1986"}, TextCase{1.0f, " 1"}, TextCase{365.0f, " 365"},
                      TextCase{0.0f, " 0"}, TextCase{-0.0f, " 0"}, TextCase{-7.0f, "-7"},
                      TextCase{100.0f, " 100"}, TextCase{1000000.0f, " 1000000"},
                      TextCase{1234567.0f, " 1234567"}, TextCase{9999999.0f, " 9999999"},
                      TextCase{-9999999.0f, "-9999999"}));

// No zero stands before the point, and trailing zeros are dropped. The number of places decides
// the form, not the size alone: 1e-7 needs seven places and stays plain, while the larger
// 0.01234567 needs eight and switches to E notation.
INSTANTIATE_TEST_SUITE_P(
    Fractions, NumberText,
    ::testing::Values(TextCase{0.5f, " .5"}, TextCase{-0.25f, "-.25"}, TextCase{1996.5f, " 1996.5"},
                      TextCase{0.1f, " .1"}, TextCase{0.3f, " .3"}, TextCase{0.001f, " .001"},
                      TextCase{2.675f, " 2.675"}, TextCase{1.0f / 3.0f, " .3333333"},
                      TextCase{123456.7f, " 123456.7"}, TextCase{-1.5f, "-1.5"},
                      // Seven digits after the point still fit; an eighth does not.
                      TextCase{0.1234567f, " .1234567"}, TextCase{1e-7f, " .0000001"},
                      TextCase{0.01234567f, " 1.234567E-02"}, TextCase{1.5e-7f, " 1.5E-07"},
                      TextCase{0.0001234567f, " 1.234567E-04"}));

// With more than seven whole digits the value is rounded to seven: 12345678 becomes 1.234568E+07.
// Zeros at the end of the mantissa are dropped, and the exponent carries a sign and two digits, as
// in 1E+07.
INSTANTIATE_TEST_SUITE_P(
    Exponents, NumberText,
    ::testing::Values(TextCase{12345678.0f, " 1.234568E+07"}, TextCase{1e7f, " 1E+07"},
                      TextCase{15000000.0f, " 1.5E+07"}, TextCase{-15000000.0f, "-1.5E+07"},
                      TextCase{1e-8f, " 1E-08"}, TextCase{-1e-20f, "-1E-20"},
                      TextCase{FLT_MAX, " 3.402823E+38"}, TextCase{-FLT_MAX, "-3.402823E+38"},
                      TextCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
                      TextCase{FLT_MIN, " 1.175494E-38"}));

// Rounding to 7 digits: half up, and a carry may move the value into E notation.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberText,
    ::testing::Values(TextCase{1234567.5f, " 1234568"}, TextCase{8388607.5f, " 8388608"},
                      TextCase{12345665.0f, " 1.234567E+07"},  // an exact tie rounds up
                      TextCase{0.01f, " .01"},  // stored as 0.0099999997...
                      TextCase{1e-5f, " .00001"}, TextCase{99999997952.0f, " 1E+11"},
                      TextCase{16777215.0f, " 1.677722E+07"}));

// The sign place holds here too. NaN can sit in the table because texts are compared; as a value
// it would not even equal itself.
INSTANTIATE_TEST_SUITE_P(NotFinite, NumberText,
                         ::testing::Values(TextCase{std::numeric_limits<float>::quiet_NaN(), " NaN"},
                                           TextCase{std::numeric_limits<float>::infinity(), " INF"},
                                           TextCase{-std::numeric_limits<float>::infinity(), "-INF"}));

// Every whole number written directly must read back as the same value.
TEST(NumberTextWhole, ReadsBackAcrossTheDirectRange) {
  for (float v : {2.0f, 10.0f, 99.0f, 1000.0f, 65536.0f, 4194305.0f, 8388609.0f, 9999998.0f}) {
    for (float s : {1.0f, -1.0f}) {
      const std::string text = NumberToText(v * s);
      EXPECT_EQ(text[0], s < 0 ? '-' : ' ') << text;
      EXPECT_EQ(std::stof(text.substr(1)) * s, v * s) << text;
      EXPECT_EQ(text.find_first_not_of("0123456789", 1), std::string::npos) << text;
    }
  }
}

// Whole numbers are written directly, everything else by the digit expansion; both ways
// must give the same text. Checks one value: whether the direct way takes it (exactly the
// whole numbers of magnitude below 10,000,000), that the direct text is the expansion's,
// and that NumberToText gives it.
::testing::AssertionResult BothWaysAgree(float v) {
  const bool whole = std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 1e7f;
  std::string direct = "untouched";
  const bool taken = WholeNumberToText(v, direct);
  const std::string expanded = NumberToTextByExpansion(v);
  const std::string text = NumberToText(v);
  if (taken != whole)
    return ::testing::AssertionFailure() << v << (taken ? " is" : " is not") << " written directly";
  if (!taken && direct != "untouched")
    return ::testing::AssertionFailure() << v << ": refused but set the text to \"" << direct << '"';
  if (taken && direct != expanded)
    return ::testing::AssertionFailure() << v << ": direct \"" << direct << "\", expansion \"" << expanded
                                         << '"';
  if (text != expanded)
    return ::testing::AssertionFailure() << v << ": \"" << text << "\", expansion \"" << expanded << '"';
  return ::testing::AssertionSuccess();
}

struct WayCase {
  float value;
  bool direct;  // whether the whole-number way takes it
};

void PrintTo(const WayCase& c, std::ostream* os) { *os << c.value << (c.direct ? " direct" : " expanded"); }

class NumberTextWays : public ::testing::TestWithParam<WayCase> {};

TEST_P(NumberTextWays, DirectTextIsTheExpansionsText) {
  const WayCase c = GetParam();
  std::string out;
  EXPECT_EQ(WholeNumberToText(c.value, out), c.direct);
  EXPECT_TRUE(BothWaysAgree(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    EdgeValues, NumberTextWays,
    ::testing::Values(
        WayCase{0.0f, true}, WayCase{-0.0f, true}, WayCase{1.0f, true}, WayCase{-1.0f, true},
        WayCase{9.0f, true}, WayCase{10.0f, true}, WayCase{99.0f, true}, WayCase{100.0f, true},
        WayCase{365.0f, true}, WayCase{999.0f, true}, WayCase{1000.0f, true}, WayCase{1986.0f, true},
        WayCase{-1986.0f, true}, WayCase{999999.0f, true}, WayCase{1000000.0f, true},
        WayCase{8388608.0f, true}, WayCase{9999999.0f, true}, WayCase{-9999999.0f, true},
        // Whole, but written with an exponent.
        WayCase{1e7f, false}, WayCase{-1e7f, false}, WayCase{10000001.0f, false},
        WayCase{16777216.0f, false}, WayCase{16777217.0f, false}, WayCase{-16777216.0f, false},
        WayCase{2147483648.0f, false}, WayCase{-2147483648.0f, false}, WayCase{4294967296.0f, false},
        WayCase{FLT_MAX, false}, WayCase{-FLT_MAX, false},
        // Not whole.
        WayCase{0.5f, false}, WayCase{-0.5f, false}, WayCase{1.5f, false}, WayCase{-1.5f, false},
        WayCase{364.75f, false}, WayCase{8388607.5f, false}, WayCase{-8388607.5f, false},
        WayCase{std::nextafter(1.0f, 2.0f), false}, WayCase{std::nextafter(1.0f, 0.0f), false},
        WayCase{std::nextafter(-365.0f, 0.0f), false}, WayCase{std::nextafter(0.0f, 1.0f), false},
        WayCase{-std::nextafter(0.0f, 1.0f), false}, WayCase{FLT_MIN, false},
        WayCase{std::numeric_limits<float>::quiet_NaN(), false},
        WayCase{-std::numeric_limits<float>::quiet_NaN(), false},
        WayCase{std::numeric_limits<float>::infinity(), false},
        WayCase{-std::numeric_limits<float>::infinity(), false}));

// Every whole number up to 65,536 either way, then a stride through the rest of the
// direct range and the neighbours of every power of two and of ten, with the floats
// next to each (fractions below 8,388,608, whole numbers above).
TEST(NumberTextWays, AgreeOverTheWholeNumbers) {
  int failures = 0;
  auto check = [&](float v) {
    if (failures >= 10) return;
    if (!BothWaysAgree(v)) {
      ADD_FAILURE() << BothWaysAgree(v).message();
      ++failures;
    }
  };
  auto withNeighbours = [&](float v) {
    for (float s : {1.0f, -1.0f}) {
      check(s * v);
      check(std::nextafter(s * v, -INFINITY));
      check(std::nextafter(s * v, INFINITY));
    }
  };
  for (int k = 0; k <= 65536; ++k) {
    check(static_cast<float>(k));
    check(static_cast<float>(-k));
  }
  for (int k = 65537; k < 10000000; k += 997) withNeighbours(static_cast<float>(k));
  for (float p = 1; p <= 1e8f; p *= 2) withNeighbours(p);
  for (float p = 1; p <= 1e8f; p *= 10) {
    for (float d = -2; d <= 2; ++d) withNeighbours(p + d);
  }
}

// A stride through all 2^32 bit patterns: the direct way takes only the whole numbers,
// and gives the expansion's text for each.
TEST(NumberTextWays, AgreeAcrossAllFloats) {
  int failures = 0;
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu && failures < 10; bits += 65521) {
    const uint32_t b = static_cast<uint32_t>(bits);
    float v;
    std::memcpy(&v, &b, sizeof v);
    if (!BothWaysAgree(v)) {
      ADD_FAILURE() << BothWaysAgree(v).message();
      ++failures;
    }
  }
}

// One value fills every # field of the picture: 5 in ##/## gives " 5/ 5". Text outside the fields
// is copied as it stands, so a picture without a field comes back unchanged.
struct PictureCase {
  const char* picture;
  float value;
  const char* text;
};

// The quotes make blanks at either end visible, where a padding error would otherwise be hard to
// see.
void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << '"' << c.picture << "\" " << c.value << " -> \"" << c.text << '"';
}

class Picture : public ::testing::TestWithParam<PictureCase> {};

// The value is rounded to the field's decimals before its width is checked: 9.996 in #.## becomes
// 10.00, which needs two whole digits where there is one, and is written in full as %10.00. A
// minus uses up a # position, so -156.25 overflows ###.## while 156.25 fits. A lone zero before
// the point gives way to the sign: -0.5 in #.## is -.50.
TEST_P(Picture, FillsTheField) {
  const PictureText out = FormatPicture(GetParam().picture, GetParam().value);
  // An overflow marked with % still counts as success.
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.text, GetParam().text);
}

// The distribution table's cells and the year heads.
INSTANTIATE_TEST_SUITE_P(
    TableCells, Picture,
    ::testing::Values(PictureCase{"###.##", 97.11f, " 97.11"}, PictureCase{"###.##", 2.43f, "  2.43"},
                      PictureCase{"###.##", 0.40f, "  0.40"}, PictureCase{"###.##", 69.98f, " 69.98"},
                      PictureCase{"###.##", 100.0f, "100.00"}, PictureCase{"###.##", 0.0f, "  0.00"},
                      PictureCase{"###.##", -0.0f, "  0.00"}, PictureCase{"###.##", 0.5f, "  0.50"},
                      PictureCase{"###.##", -0.5f, " -0.50"}, PictureCase{"###.##", -12.73f, "-12.73"},
                      PictureCase{"#####", 1987.0f, " 1987"}, PictureCase{"#####", 1996.5f, " 1997"},
                      PictureCase{"  Total content in the upper 16 layers - ###.## ", 156.25f,
                                  "  Total content in the upper 16 layers - 156.25 "},
                      PictureCase{"  Outflow from investigated thick - ###.## ", 0.0f,
                                  "  Outflow from investigated thick -   0.00 "}));

// The chart's tick labels: 13.996 times 1 to 5, each as the chart computes it.
TEST(PictureTicks, RoundHalfUpToWholeNumbers) {
  const float maxPercent = 69.98f;
  // The division runs in double and is narrowed to float before the multiplication, whose result
  // is narrowed again. 69.98 / 5 is 13.996, so the ticks lie near 13.996, 27.992, 41.988, 55.984
  // and 69.98, each just under its label.
  const float tickStep = static_cast<float>(static_cast<double>(maxPercent) / 5.0);
  const char* labels[] = {" 14", " 28", " 42", " 56", " 70"};
  for (int k = 1; k <= 5; ++k) {
    const float tick = static_cast<float>(static_cast<double>(tickStep) * k);
    EXPECT_EQ(FormatPicture("###", tick).text, labels[k - 1]) << k;
  }
}

// The forest result rows and the typed-stock echo.
INSTANTIATE_TEST_SUITE_P(
    ForestRows, Picture,
    ::testing::Values(
        PictureCase{" Leaves             ##########.##", 20390.0f, " Leaves                  20390.00"},
        PictureCase{" Total amount       ##########.##", 53540.0f, " Total amount            53540.00"},
        PictureCase{" Trunk, branches    ##########.##", 81063.14f, " Trunk, branches         81063.14"},
        PictureCase{" Total amount       ##########.##", 198979.41f, " Total amount           198979.41"},
        PictureCase{" A2B                ##########.##", 6.74f, " A2B                         6.74"},
        PictureCase{" A0                 ##########.##", 0.0f, " A0                          0.00"},
        PictureCase{"################", 203.9f, "             204"},
        PictureCase{"################", 0.0f, "               0"}));

// Half up on the stored value's own digits, not on its 7-digit text.
INSTANTIATE_TEST_SUITE_P(
    StoredDigits, Picture,
    ::testing::Values(PictureCase{"#.##", 2.675f, "2.67"},   // 2.67499995...
                      PictureCase{"#.##", 1.005f, "1.00"},   // 1.00499999...
                      PictureCase{"##.##", 99.995f, "%100.00"},  // 99.99500274...
                      PictureCase{"#.##", 0.125f, "0.13"},   // an exact tie goes up
                      PictureCase{"#.##", -0.125f, "-.13"}, PictureCase{"#####", 2.5f, "    3"},
                      PictureCase{"#####", 3.5f, "    4"}, PictureCase{"###", 0.4f, "  0"},
                      PictureCase{"###", 0.5f, "  1"}, PictureCase{"###", -0.5f, " -1"},
                      PictureCase{"#.##", 0.006f, "0.01"}, PictureCase{"#.##", 0.004f, "0.00"},
                      // Digits past the 17th significant one count as zeros.
                      PictureCase{"#.##################", 0.1f, "0.100000001490116110"},
                      PictureCase{"#.##########", 0.1f, "0.1000000015"}));

// A carry that adds an integer digit, and values too wide for the field.
INSTANTIATE_TEST_SUITE_P(
    Widening, Picture,
    ::testing::Values(PictureCase{"#.##", 0.996f, "1.00"}, PictureCase{"##.##", 9.996f, "10.00"},
                      PictureCase{"#.##", 9.996f, "%10.00"}, PictureCase{"###.##", 999.996f, "%1000.00"},
                      PictureCase{"###.##", -156.25f, "%-156.25"},
                      PictureCase{"###.##", 1234.5f, "%1234.50"},
                      PictureCase{"###.##", -99.99f, "-99.99"}, PictureCase{"###.##", -99.999f, "%-100.00"},
                      PictureCase{"#.##", -0.5f, "-.50"}, PictureCase{"#", -0.4f, "%-0"},
                      PictureCase{"#", -3.0f, "%-3"}, PictureCase{"##", -3.0f, "-3"},
                      PictureCase{"x ## y", 123.0f, "x %123 y"},
                      PictureCase{" Leaves             ##########.##", FLT_MAX,
                                  " Leaves             %340282346638528850000000000000000000000.00"},
                      PictureCase{"##########.##", -FLT_MAX,
                                  "%-340282346638528850000000000000000000000.00"}));

// Literal text, several fields, a point standing apart, a template without a field.
INSTANTIATE_TEST_SUITE_P(
    Templates, Picture,
    ::testing::Values(PictureCase{"##/##", 5.0f, " 5/ 5"}, PictureCase{"a . ##", 7.0f, "a .  7"},
                      PictureCase{"##.", 3.4f, " 3."}, PictureCase{"no field", 1.0f, "no field"},
                      PictureCase{"", 1.0f, ""}, PictureCase{"####.#%", 12.25f, "  12.3%"}));

// A field wide enough for every float from 1E-16 up shows the stored value's first 17
// significant digits and zeros after them, with no rounding; the expected digits come from
// the C library's exact printing of the value. A stride through all 2^32 bit patterns.
TEST(PictureDigits, WideFieldShowsTheFirst17DigitsOfEveryFloat) {
  const std::string picture = std::string(40, '#') + "." + std::string(32, '#');
  int failures = 0;
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu && failures < 10; bits += 65521) {
    const uint32_t b = static_cast<uint32_t>(bits);
    float v;
    std::memcpy(&v, &b, sizeof v);
    if (!std::isfinite(v) || std::fabs(v) < 1e-16f) continue;
    char exact[256];
    std::snprintf(exact, sizeof exact, "%.160f", std::fabs(static_cast<double>(v)));
    std::string text = exact;
    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point), fraction = text.substr(point + 1);
    // Digits past the 17th significant one become zeros.
    std::string digits = integer + fraction;
    const std::size_t first = digits.find_first_not_of('0');
    for (std::size_t i = first + 17; i < digits.size(); ++i) digits[i] = '0';
    integer = digits.substr(0, point);
    fraction = digits.substr(point, 32);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.empty()) integer = "0";
    std::string want = (v < 0 ? "-" : "") + integer + "." + fraction;
    want.insert(0, picture.size() - want.size(), ' ');
    const PictureText got = FormatPicture(picture, v);
    if (got.text != want) {
      ADD_FAILURE() << v << " (bits " << b << "):\n  got  \"" << got.text << "\"\n  want \"" << want << '"';
      ++failures;
    }
  }
}

// The literal text goes along with the number, so a row label does not appear alone, and a caller
// that prints the text without looking at ok writes nothing.
TEST(PictureNotFinite, GivesNoTextAtAll) {
  for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity()}) {
    for (const char* picture : {"###.##", " Leaves             ##########.##", "#####"}) {
      const PictureText out = FormatPicture(picture, v);
      EXPECT_FALSE(out.ok) << picture << ' ' << v;
      EXPECT_EQ(out.text, "") << picture << ' ' << v;
    }
  }
}

}  // namespace
}  // namespace con
