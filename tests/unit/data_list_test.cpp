// The embedded parameter list reader.
#include "data_list.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace con {
namespace {

// Marks a target that no read has written. It must not be 0, because an empty item reads as 0 and
// would then look the same as a failed read. It is a whole number that a float holds exactly, so
// comparing with == works.
constexpr float kUnset = -12345.0f;

// Numbers come first and labels after them, so the reader has to switch from ReadNumber to
// ReadString in mid-list. The comma at the end closes the last label and does not start another,
// empty item.
const char kSoilList[] =
    "0.93,0.007,0.007,0.007,0.007,0.007,0.006,0.006,0.005,0.005,0.004,0.004,0.002,0.002,0.001,"
    "\"Layer\",Ao,0-1,1-2,2-3,3-4,4-5,5-6,6-7,7-8,8-9,9-10,10-11,11-12,12-13,13-14,14-15,";

// Numbers only, many of them without a digit before the point. As in the soil list, the closing
// comma adds no item.
const char kForestList[] =
    "203.9,82.6,82.6,20340,45,45,4280,.407,.07,.442,.12,.115,.23,.036,.3,.1,.07,.003286,525,"
    ".000133,2450,.000114,1750,.000292,600,.0137,.0012,.0009,.0011,.55,.5,.5,.47,.28,.22,";

TEST(DataListPrograms, SoilListGivesFifteenSharesAndSeventeenLabels) {
  // sizeof counts the terminating zero, hence the 1 taken off. The length check catches a slip in
  // copying the list before the items are compared.
  ASSERT_EQ(sizeof kSoilList - 1, 171u);
  DataList list(kSoilList);
  const float shares[15] = {0.93f,  0.007f, 0.007f, 0.007f, 0.007f, 0.007f, 0.006f, 0.006f,
                            0.005f, 0.005f, 0.004f, 0.004f, 0.002f, 0.002f, 0.001f};
  for (float expected : shares) {
    // The target is reset for each item. Neighbouring shares are often equal, so a read that
    // returned 0 without storing anything would otherwise pass on the value left from the item
    // before.
    float v = kUnset;
    // A failed read leaves the cursor where it was, so going on would only repeat the same error
    // for the remaining items; the assertion stops at the first.
    ASSERT_EQ(list.ReadNumber(v), 0);
    // Exact comparison is meant: both sides are the float nearest to the same decimal text.
    EXPECT_EQ(v, expected);
  }
  const char* labels[17] = {"Layer", "Ao",  "0-1",  "1-2",   "2-3",   "3-4",   "4-5",   "5-6",  "6-7",
                            "7-8",   "8-9", "9-10", "10-11", "11-12", "12-13", "13-14", "14-15"};
  for (const char* expected : labels) {
    std::string s = "unset";
    ASSERT_EQ(list.ReadString(s), 0);
    EXPECT_EQ(s, expected);
  }
  EXPECT_TRUE(list.AtEnd());
  std::string s = "unset";
  // ReadNumber and ReadString return 0 for an item read and 4 when none is left. ReadNumber also
  // gives 2 for text that is no number and 6 for a number too large for a float.
  EXPECT_EQ(list.ReadString(s), 4);
  EXPECT_EQ(s, "unset");
}

TEST(DataListPrograms, ForestListGivesThirtyFiveNearestFloats) {
  ASSERT_EQ(sizeof kForestList - 1, 171u);
  DataList list(kForestList);
  const float entries[35] = {203.9f,  82.6f,   82.6f,    20340.0f, 45.0f,   45.0f,   4280.0f,
                             .407f,   .07f,    .442f,    .12f,     .115f,   .23f,    .036f,
                             .3f,     .1f,     .07f,     .003286f, 525.0f,  .000133f, 2450.0f,
                             .000114f, 1750.0f, .000292f, 600.0f,  .0137f,  .0012f,  .0009f,
                             .0011f,  .55f,    .5f,      .5f,      .47f,    .28f,    .22f};
  for (int i = 0; i < 35; ++i) {
    float v = kUnset;
    ASSERT_EQ(list.ReadNumber(v), 0) << i;
    // The message counts from 2, so a failure at i = 0 is reported as entry 2.
    EXPECT_EQ(v, entries[i]) << "entry " << i + 2;
  }
  EXPECT_TRUE(list.AtEnd());
  float v = kUnset;
  EXPECT_EQ(list.ReadNumber(v), 4);
  EXPECT_EQ(v, kUnset);
}

struct NumberCase {
  const char* item;
  float value;
};

// GoogleTest finds this printer through the namespace of its argument, so it has to stay beside
// the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.item << "\" -> " << c.value; }

class DataListNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DataListNumber, ReadsTheItem) {
  // The added comma turns the empty text into a list of one empty item; a list without any text
  // would give 4 instead. It also lets the AtEnd check show that the whole item was used up.
  DataList list(std::string(GetParam().item) + ",");
  float v = kUnset;
  ASSERT_EQ(list.ReadNumber(v), 0);
  EXPECT_EQ(v, GetParam().value);
  EXPECT_TRUE(list.AtEnd());
}

// D and d work as exponent letters like E, an exponent letter without digits counts for nothing,
// and a lone minus is 0. A value too small for a float becomes 0 without an error, unlike one that
// is too large.
INSTANTIATE_TEST_SUITE_P(
    Forms, DataListNumber,
    ::testing::Values(NumberCase{"", 0.0f}, NumberCase{"0", 0.0f}, NumberCase{"42", 42.0f},
                      NumberCase{"-42", -42.0f}, NumberCase{"+3", 3.0f}, NumberCase{".5", 0.5f},
                      NumberCase{"-.25", -0.25f}, NumberCase{"7.", 7.0f}, NumberCase{"007.50", 7.5f},
                      NumberCase{"1.5E3", 1500.0f}, NumberCase{"1.5e+3", 1500.0f},
                      NumberCase{"1.5D3", 1500.0f}, NumberCase{"2d-2", 0.02f},
                      NumberCase{"25E-3", 0.025f}, NumberCase{"1E", 1.0f}, NumberCase{"-", 0.0f},
                      NumberCase{" 12", 12.0f}, NumberCase{"1E-50", 0.0f},
                      NumberCase{"1.401298E-45", 1.401298E-45f},
                      // Rounds to the largest float rather than past it.
                      NumberCase{"3.4028235E+38", FLT_MAX}, NumberCase{"-3.4028235E+38", -FLT_MAX}));

// Only the first 17 significant digits count. 1 + 2^-24 lies halfway between two floats;
// the full 27-digit item is above that point, but its first 17 digits give the double
// that is exactly halfway, which narrows to even: 1.
INSTANTIATE_TEST_SUITE_P(
    SeventeenDigits, DataListNumber,
    ::testing::Values(NumberCase{"1.00000005960464477539062501", 1.0f},
                      NumberCase{"1.00000005960464477539062600", 1.0f},
                      NumberCase{"1.000000059604644900", 1.00000012f},
                      NumberCase{"12345678901234567890", 12345678901234567000.0f},
                      NumberCase{"0.000000000000000000012345678901234567890", 1.2345678901234567e-20f},
                      NumberCase{"123456789012345678901234567890E-10", 12345678901234567890.0f}));

TEST(DataListItems, EmptyItemsReadAsZero) {
  // Four items, not five: 1, empty, 2 and empty. Each comma closes the item before it, so nothing
  // follows the last one.
  DataList list("1,,2,,");
  std::vector<float> got;
  for (int i = 0; i < 4; ++i) {
    float v = kUnset;
    ASSERT_EQ(list.ReadNumber(v), 0) << i;
    got.push_back(v);
  }
  EXPECT_EQ(got, (std::vector<float>{1.0f, 0.0f, 2.0f, 0.0f}));
  float v = kUnset;
  EXPECT_EQ(list.ReadNumber(v), 4);
}

TEST(DataListItems, LastItemWithoutCommaIsStillRead) {
  // The end of the list closes an item just as a comma does, so 2.5 is read in full and only the
  // third read finds nothing.
  DataList list("1,2.5");
  float a = kUnset, b = kUnset, c = kUnset;
  EXPECT_EQ(list.ReadNumber(a), 0);
  EXPECT_EQ(list.ReadNumber(b), 0);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(list.ReadNumber(c), 4);
  EXPECT_EQ(c, kUnset);

  DataList words("ab,cd");
  std::string s;
  EXPECT_EQ(words.ReadString(s), 0);
  EXPECT_EQ(words.ReadString(s), 0);
  EXPECT_EQ(s, "cd");
  EXPECT_EQ(words.ReadString(s), 4);
  // The failed read leaves the text of the read before it.
  EXPECT_EQ(s, "cd");
}

TEST(DataListItems, EmptyListIsOutOfData) {
  DataList list;
  float v = kUnset;
  std::string s = "unset";
  EXPECT_EQ(list.ReadNumber(v), 4);
  EXPECT_EQ(list.ReadString(s), 4);
  EXPECT_EQ(v, kUnset);
  EXPECT_EQ(s, "unset");
}

TEST(DataListItems, TextItems) {
  // Commas between quotes belong to the text, and whatever stands between a closing quote and the
  // next comma is dropped. A quote left open runs to the end of the list. 12.50 keeps its last
  // zero, since a text read converts nothing.
  DataList list("\"a,b\",plain,\"\",,12.50,\"x\"tail,\"open");
  const char* expected[] = {"a,b", "plain", "", "", "12.50", "x", "open"};
  for (const char* e : expected) {
    std::string s = "unset";
    ASSERT_EQ(list.ReadString(s), 0) << e;
    EXPECT_EQ(s, e);
  }
  EXPECT_TRUE(list.AtEnd());
}

struct ErrorCase {
  const char* item;
  int error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.item << "\" -> " << c.error; }

class DataListError : public ::testing::TestWithParam<ErrorCase> {};

// A failed read changes neither the target nor the cursor: the same item comes next.
TEST_P(DataListError, LeavesTargetAndCursor) {
  // The item is read three ways: as a number, which fails, then as text, which succeeds only if
  // the cursor has not moved, and then the 5 behind it shows that the text read moved on by
  // exactly one item.
  const std::string item = GetParam().item;
  DataList list(item + ",5,");
  float v = kUnset;
  EXPECT_EQ(list.ReadNumber(v), GetParam().error);
  EXPECT_EQ(v, kUnset);
  std::string s;
  ASSERT_EQ(list.ReadString(s), 0);
  // ReadString strips the quotes, so the expected text loses its first and last character: 7
  // characters with quotes become the 5 of Layer.
  EXPECT_EQ(s, item[0] == '"' ? item.substr(1, item.size() - 2) : item);
  ASSERT_EQ(list.ReadNumber(v), 0);
  EXPECT_EQ(v, 5.0f);
}

// A number must fill its item: 0-1 is refused whole and not read as 0. Quotes make an item text
// even when it holds digits, and the &H form is not a number here, although the input field takes
// it.
INSTANTIATE_TEST_SUITE_P(
    Syntax, DataListError,
    ::testing::Values(ErrorCase{"Ao", 2}, ErrorCase{"0-1", 2}, ErrorCase{"1x", 2},
                      ErrorCase{"1 2", 2}, ErrorCase{"1.2.3", 2}, ErrorCase{"1E5E", 2},
                      ErrorCase{"--1", 2}, ErrorCase{"&H10", 2}, ErrorCase{"\"Layer\"", 2},
                      ErrorCase{"\"5\"", 2}));

// The first case is one step in the last digit above the largest text that still rounds to
// FLT_MAX. The others go past the range of a double, or have an exponent too long for an integer,
// and must still end in the same error.
INSTANTIATE_TEST_SUITE_P(
    Overflow, DataListError,
    ::testing::Values(ErrorCase{"3.4028236E+38", 6}, ErrorCase{"-1E39", 6}, ErrorCase{"1D400", 6},
                      ErrorCase{"1E99999999999999999999", 6},
                      ErrorCase{"999999999999999999999999999999999999999999", 6}));

}  // namespace
}  // namespace con
