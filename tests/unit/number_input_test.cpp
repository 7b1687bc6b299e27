// The number input field's editor: which texts it holds, what each key does, and the
// value Enter gives.
#include "number_input.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace con {
namespace {

// Types `keys` one by one into an empty field; returns the text the field holds.
std::string Type(const std::string& keys) {
  std::string text;
  // The outcome is dropped on purpose: a refused key is skipped and typing goes on, so the result
  // can lack a character from the middle of the keys. The cast keeps characters above 127 from
  // turning negative, and false marks an ordinary key.
  for (char c : keys) EditNumberText(text, static_cast<uint8_t>(c), false);
  return text;
}

// Accepted means that the text may stand in the field while someone types, not that it is a
// finished number: 1E- is accepted.
struct FormCase {
  const char* text;
  bool accepted;
};

class AcceptedForms : public ::testing::TestWithParam<FormCase> {};

// Checks the rule in two ways, on the whole text and through the editor. They agree only if each
// beginning of an accepted text is accepted as well, since typing has to pass through all of them.
TEST_P(AcceptedForms, MatchesTheRules) {
  const FormCase& c = GetParam();
  EXPECT_EQ(IsAcceptedInputText(c.text), c.accepted) << '"' << c.text << '"';
  // Typing the text key by key must give the same verdict: the whole text, or stop short.
  EXPECT_EQ(Type(c.text) == c.text, c.accepted) << '"' << c.text << '"';
}

// After a leading 0 only a point may follow, so 05 and 00.5 are refused while 0.5 is held. The one
// sign allowed in front is a minus; a plus is taken in the exponent alone.
INSTANTIATE_TEST_SUITE_P(
    SignAndLeadingZero, AcceptedForms,
    ::testing::Values(FormCase{"", true}, FormCase{"-", true}, FormCase{"0", true},
                      FormCase{"-0", true}, FormCase{"7", true}, FormCase{"-42", true},
                      FormCase{"100", true}, FormCase{"0.5", true}, FormCase{"-0.5", true},
                      FormCase{"00", false}, FormCase{"05", false}, FormCase{"-00", false},
                      FormCase{"-05", false}, FormCase{"00.5", false}, FormCase{"+1", false},
                      FormCase{"--1", false}, FormCase{"1-", false}, FormCase{" 1", false},
                      FormCase{"1 ", false}, FormCase{"1,5", false}, FormCase{"x", false}));

// One point is allowed and it needs no digit on either side, because the digits may still come.
INSTANTIATE_TEST_SUITE_P(
    Point, AcceptedForms,
    ::testing::Values(FormCase{".", true}, FormCase{"-.", true}, FormCase{".5", true},
                      FormCase{"-.5", true}, FormCase{"1.", true}, FormCase{"0.", true},
                      FormCase{"1.25", true}, FormCase{"1..", false}, FormCase{"1.2.3", false},
                      FormCase{"..", false}, FormCase{".-", false}));

INSTANTIATE_TEST_SUITE_P(
    Exponent, AcceptedForms,
    ::testing::Values(FormCase{"1E5", true}, FormCase{"1e5", true}, FormCase{"1.5e3", true},
                      FormCase{"1.5E+3", true}, FormCase{"1.5E-3", true}, FormCase{"10E3", true},
                      FormCase{".5E3", true}, FormCase{"0.5E3", true}, FormCase{"-2E-3", true},
                      FormCase{"1E", true}, FormCase{"1E-", true}, FormCase{"1E+", true},
                      FormCase{"1E0", true}, FormCase{"1E-0", true}, FormCase{"1E+0", true},
                      FormCase{"1E10", true}, FormCase{"1E05", false}, FormCase{"1E00", false},
                      FormCase{"1E-05", false}, FormCase{"0E5", false}, FormCase{"0E", false},
                      FormCase{"-0E", false}, FormCase{"1.E5", false}, FormCase{"1.E", false},
                      FormCase{".E5", false}, FormCase{"E5", false}, FormCase{"E", false},
                      FormCase{"-E", false}, FormCase{"0.0E1", false}, FormCase{".0E1", false},
                      FormCase{"1D5", false}, FormCase{"1d5", false}, FormCase{"1EE", false},
                      FormCase{"1E+-", false}, FormCase{"1E5.", false}, FormCase{"1E5E", false}));

// With a point, at most 8 digits; a bare 0 before the point and the fraction's leading
// zeros do not count, nor a fraction that is a single 0.
INSTANTIATE_TEST_SUITE_P(
    EightDigits, AcceptedForms,
    ::testing::Values(FormCase{"1234.5678", true}, FormCase{"1234.56789", false},
                      FormCase{"12345678.", true}, FormCase{"123456789.", false},
                      FormCase{"12345678.0", true}, FormCase{"12345678.00", false},
                      FormCase{"12345678.1", false}, FormCase{"1.0000000", true},
                      FormCase{"1.00000000", false}, FormCase{"0.12345678", true},
                      FormCase{"0.123456789", false}, FormCase{".12345678", true},
                      FormCase{".123456789", false}, FormCase{"0.00012345678", true},
                      FormCase{"0.000123456789", false}, FormCase{".000000001", true},
                      FormCase{"0.10000000", true}, FormCase{"0.100000000", false},
                      FormCase{"-1234.5678", true}, FormCase{"-1234.56789", false},
                      FormCase{"1.2345678E5", true}, FormCase{"1.23456789E5", false},
                      // Without a point only the range limits the digits.
                      FormCase{"123456789", true}, FormCase{"1234567890123", true}));

// The limits act on the value rounded to seven digits. 3.4028234E38 rounds to 3.402823E38 and
// passes, 3.4028235E38 rounds to 3.402824E38 and does not. At the small end 1.4012975E-45 rounds
// up to the limit, while 1.4012974E-45 stays below it. 1E-460 fails because its beginning 1E-46
// already does.
INSTANTIATE_TEST_SUITE_P(
    Range, AcceptedForms,
    ::testing::Values(FormCase{"3.402823E+38", true}, FormCase{"3.402823E38", true},
                      FormCase{"3.402824E+38", false}, FormCase{"-3.402823E38", true},
                      FormCase{"-3.402824E38", false}, FormCase{"3.4028234E38", true},
                      FormCase{"3.4028235E38", false}, FormCase{"1.401298E-45", true},
                      FormCase{"1.401297E-45", false}, FormCase{"1.4012975E-45", true},
                      FormCase{"1.4012974E-45", false}, FormCase{"-1.401298E-45", true},
                      FormCase{"1E-46", false}, FormCase{"1E-45", false}, FormCase{"2E-45", true},
                      FormCase{"1E38", true}, FormCase{"1E39", false}, FormCase{"1E45", false},
                      FormCase{"9.999999E37", true}, FormCase{"9.9999996E37", true},
                      FormCase{"340282300000000000000000000000000000000", true},
                      FormCase{"3402823000000000000000000000000000000000", false},
                      FormCase{"340282349999999999999999999999999999999", true},
                      FormCase{"340282350000000000000000000000000000000", false},
                      // In range as a whole, but a text on the way was not.
                      FormCase{"3402823000000000000000000000000000000000E-5", false},
                      FormCase{"1E-4", true}, FormCase{"1E-460", false}));

// &H and &O give the whole number; letters and digits of either case are taken.
INSTANTIATE_TEST_SUITE_P(
    Radix, AcceptedForms,
    ::testing::Values(FormCase{"&", true}, FormCase{"&H", true}, FormCase{"&O", true},
                      FormCase{"&h", true}, FormCase{"&o", true}, FormCase{"&HFFFF", true},
                      FormCase{"&hffff", true}, FormCase{"&H1aF", true}, FormCase{"&O777", true},
                      FormCase{"&H0", true}, FormCase{"&H0010", true}, FormCase{"&O8", false},
                      FormCase{"&HG", false}, FormCase{"&H.", false}, FormCase{"&H-1", false},
                      FormCase{"&HFE5", true}, FormCase{"&B1", false}, FormCase{"&1", false},
                      FormCase{"&&", false}, FormCase{"-&H1", false}, FormCase{"1&H1", false},
                      // 2^127 fits, 2^128 (above 3.402823E+38) does not.
                      FormCase{"&H80000000000000000000000000000000", true},
                      FormCase{"&H100000000000000000000000000000000", false},
                      FormCase{"&HFFFFFF00000000000000000000000000", true},
                      // The largest whole number kept is one below 3.4028235E+38, in hex
                      // and in octal; 3.4028235E+38 itself rounds to 3.402824E+38.
                      FormCase{"&HFFFFFF2A6D7FC1BEF94AD0877FFFFFFF", true},
                      FormCase{"&HFFFFFF2A6D7FC1BEF94AD08780000000", false},
                      FormCase{"&O3777777745233277701575745126410357777777777", true},
                      FormCase{"&O3777777745233277701575745126410360000000000", false},
                      FormCase{"&O7777777777777777777777777777777777777777777", false}));

// Keys typed into an empty field one after another ('\b' is Backspace) and the text the
// field then holds. Each key is judged on the text alone: a refused key leaves nothing
// behind, and Backspace takes the field back to exactly the text it held before, point,
// exponent, sign and base included.
struct KeysCase {
  const char* keys;
  const char* held;
};

class KeySequences : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeySequences, HoldTheExpectedText) {
  const KeysCase& c = GetParam();
  const std::string held = Type(c.keys);
  EXPECT_EQ(held, c.held) << "keys \"" << c.keys << '"';
  EXPECT_TRUE(IsAcceptedInputText(held)) << held;
}

INSTANTIATE_TEST_SUITE_P(
    RefusedKeysLeaveNothingBehind, KeySequences,
    ::testing::Values(KeysCase{"1.5.E3", "1.5E3"},       // the fraction keeps its digit
                      KeysCase{"05.5", "0.5"},           // the 0 still stands alone
                      KeysCase{"1E--5", "1E-5"}, KeysCase{"1E-+5", "1E-5"},
                      KeysCase{"123456789.0", "1234567890"},  // no point: only the range limits
                      KeysCase{"1.23456789E5", "1.2345678E5"},
                      KeysCase{"0.0E1", "0.01"},         // no exponent on a zero; the 1 is a digit
                      KeysCase{".E5", ".5"}, KeysCase{"1.E5", "1.5"},
                      KeysCase{"&O87", "&O7"}, KeysCase{"&HG1", "&H1"}, KeysCase{"-&H1", "-1"}));

INSTANTIATE_TEST_SUITE_P(
    BackspaceTakesTheFieldBack, KeySequences,
    ::testing::Values(KeysCase{"12345678.0\b\b9", "123456789"},  // without the point, nine digits
                      KeysCase{"9.9E3\b\b\b\b\b9999999999", "9999999999"},
                      KeysCase{"1E5\b\b.5E5", "1.5E5"},  // a point again once the exponent is gone
                      KeysCase{"1E\bE\b.5E", "1.5E"},
                      KeysCase{"1E-\b39", "1E3"},         // the exponent is positive again: no 1E39
                      KeysCase{"1E3\b\b-4", "14"},       // no exponent, so no sign
                      KeysCase{"0\b5", "5"}, KeysCase{"0.\b\b05", "0"},
                      KeysCase{"0.5E\b\b\b\b12345678.", "12345678."},
                      KeysCase{"&H\bOF7", "&O7"}, KeysCase{"&HF\b\bO87", "&O7"},
                      KeysCase{"-\b&H1", "&H1"}));

TEST(NumberInputKeys, EnterLeavesTheTextAsTyped) {
  std::string text = "1.5";
  // 13 is the Enter key. It only reports the outcome; the text is not tidied, and its value is
  // taken separately with InputTextValue.
  EXPECT_EQ(EditNumberText(text, 13, false), EditOutcome::Enter);
  EXPECT_EQ(text, "1.5");
  std::string empty;
  EXPECT_EQ(EditNumberText(empty, 13, false), EditOutcome::Enter);
}

TEST(NumberInputKeys, CtrlGRingsTheBell) {
  std::string text = "12";
  // 7 is Ctrl+G. It has an outcome of its own, so the caller can tell it from a refused key.
  EXPECT_EQ(EditNumberText(text, 7, false), EditOutcome::Bell);
  EXPECT_EQ(text, "12");
}

TEST(NumberInputKeys, ControlKeysAreIgnored) {
  for (int c = 0; c < 32; ++c) {
    // These three have their own outcomes: bell, Backspace and Enter.
    if (c == 7 || c == 8 || c == 13) continue;
    // The text ends in a point so that it could both grow and shrink; a control key taken for a
    // digit or for Backspace would show.
    std::string text = "3.";
    EXPECT_EQ(EditNumberText(text, static_cast<uint8_t>(c), false), EditOutcome::Ignored) << c;
    EXPECT_EQ(text, "3.");
  }
  std::string text = "3.";
  // 127 is a control code too, and it does not delete.
  EXPECT_EQ(EditNumberText(text, 127, false), EditOutcome::Ignored);
  EXPECT_EQ(text, "3.");
}

TEST(NumberInputKeys, ExtendedKeysAreIgnored) {
  // Arrows, Home, End, Delete, F1 (scan codes); the character is 0 but the flag decides.
  for (uint8_t scan : {72, 75, 77, 80, 71, 79, 83, 59}) {
    // Several of these codes are also letters, 72 being H and 79 being O. If the flag were not
    // checked first, they would be judged as typed characters and come back as Refused.
    std::string text = "12";
    EXPECT_EQ(EditNumberText(text, scan, true), EditOutcome::Ignored);
    EXPECT_EQ(text, "12");
  }
  std::string text = "12";
  EXPECT_EQ(EditNumberText(text, 0, true), EditOutcome::Ignored);
  EXPECT_EQ(EditNumberText(text, '5', true), EditOutcome::Ignored);  // not typed: extended
  // With the flag set, 8 is not Backspace.
  EXPECT_EQ(EditNumberText(text, 8, true), EditOutcome::Ignored);
  EXPECT_EQ(text, "12");
}

TEST(NumberInputKeys, BackspaceRemovesTheLastCharacter) {
  std::string text = "-1.5E-3";
  // One character goes at a time, so the text passes through unfinished forms such as -1.5E- and a
  // lone minus, and each of these must be a text the field may hold.
  const std::vector<std::string> expected = {"-1.5E-", "-1.5E", "-1.5", "-1.", "-1", "-", ""};
  for (const std::string& e : expected) {
    EXPECT_EQ(EditNumberText(text, 8, false), EditOutcome::Changed);
    EXPECT_EQ(text, e);
    EXPECT_TRUE(IsAcceptedInputText(text)) << text;
  }
  // On an empty text Backspace has nothing to remove and reports Ignored, not Changed.
  EXPECT_EQ(EditNumberText(text, 8, false), EditOutcome::Ignored);
  EXPECT_EQ(text, "");
}

TEST(NumberInputKeys, RefusedKeyKeepsTheText) {
  std::string text = "1.5";
  EXPECT_EQ(EditNumberText(text, '.', false), EditOutcome::Refused);
  EXPECT_EQ(EditNumberText(text, 'D', false), EditOutcome::Refused);
  EXPECT_EQ(EditNumberText(text, 'x', false), EditOutcome::Refused);
  // The code is above 127, so it must arrive as an unsigned byte.
  EXPECT_EQ(EditNumberText(text, 0xE9, false), EditOutcome::Refused);  // a code page 437 letter
  EXPECT_EQ(text, "1.5");
  // After four refusals the text still accepts a fitting key, and the e is stored in the case it
  // was typed.
  EXPECT_EQ(EditNumberText(text, 'e', false), EditOutcome::Changed);
  EXPECT_EQ(text, "1.5e");
}

TEST(NumberInputKeys, TypingRunsIntoTheRangeAndStops) {
  // One more digit than the largest magnitude allows is refused, and so on after it.
  EXPECT_EQ(Type(std::string(45, '9')), std::string(38, '9'));
  // 1E4 is in range but 1E45 is not, so the last digit is dropped and the field keeps a much
  // smaller number.
  EXPECT_EQ(Type("1E45"), "1E4");
  EXPECT_EQ(Type("1E-46"), "1E-4");
  EXPECT_EQ(Type("1E-450"), "1E-40");  // the 5 is refused, the 0 after it is taken
  // At the edge the next digit decides: 1E-45 lies below the smallest magnitude of 1.401298E-45,
  // 1E-44 above it.
  std::string text = "1E-4";
  EXPECT_EQ(EditNumberText(text, '5', false), EditOutcome::Refused);
  EXPECT_EQ(EditNumberText(text, '4', false), EditOutcome::Changed);
  EXPECT_EQ(text, "1E-44");
}

// The longest text is reachable: a point and a fraction of zeros has the value 0 and no
// counted digits, so only the 255-character limit ends it.
TEST(NumberInputLength, TheTwoHundredFiftySixthCharacterIsRefused) {
  // Of the 302 keys the first 255 are kept: the 0, the point and 253 zeros.
  std::string text = Type("0." + std::string(300, '0'));
  ASSERT_EQ(text.size(), kMaxInputLength);
  EXPECT_EQ(text, "0." + std::string(253, '0'));
  EXPECT_TRUE(IsAcceptedInputText(text));
  EXPECT_EQ(EditNumberText(text, '0', false), EditOutcome::Refused);
  EXPECT_EQ(text.size(), kMaxInputLength);
  EXPECT_EQ(InputTextValue(text), 0.0f);

  // The limit belongs to the rule itself, not just to the editor: a point with 255 zeros makes 256
  // characters and is refused, with 254 zeros it fits.
  EXPECT_FALSE(IsAcceptedInputText("." + std::string(255, '0')));
  EXPECT_TRUE(IsAcceptedInputText("." + std::string(254, '0')));
  // Leading zeros are free after &H as well, so this form also grows until the length stops it.
  EXPECT_EQ(Type("&H" + std::string(300, '0')).size(), kMaxInputLength);
}

TEST(NumberInputLength, RandomKeysNeverLeaveARefusedOrOverlongText) {
  // Backspace stands in the list three times, so it is drawn more often than most keys and the
  // texts shrink as well as grow.
  const std::string keys = "0123456789-+.EeDdHhOo&AaFf9x\b\b\b";
  // The fixed seed makes a failing run repeatable.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  for (int run = 0; run < 200; ++run) {
    std::string text;
    for (int k = 0; k < 300; ++k) {
      std::string before = text;
      EditOutcome out = EditNumberText(text, static_cast<uint8_t>(keys[pick(rng)]), false);
      ASSERT_LE(text.size(), kMaxInputLength);
      ASSERT_TRUE(IsAcceptedInputText(text)) << '"' << text << '"';
      // Only Changed may alter the text; after any other outcome it must be what it was before the
      // key.
      if (out != EditOutcome::Changed) {
        ASSERT_EQ(text, before);
      }
      // The value is taken after each key, so unfinished texts have to give a finite number too.
      ASSERT_TRUE(std::isfinite(InputTextValue(text))) << text;
    }
  }
}

// Every prefix of a held text is held, so Backspace never leaves a text the editor refuses.
TEST(NumberInputPrefixes, EveryPrefixOfAnAcceptedTextIsAccepted) {
  const std::string alphabet = "0123456789-+.Ee&HO";
  std::mt19937 rng(777);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  // Short texts matter here: the longer a random text is, the less likely it is to be accepted.
  std::uniform_int_distribution<int> length(1, 24);
  int accepted = 0;
  for (int n = 0; n < 20000; ++n) {
    // Mostly digit-heavy texts with a sign, point and exponent sprinkled in.
    std::string text;
    int len = length(rng);
    for (int k = 0; k < len; ++k) text.push_back(alphabet[pick(rng)]);
    // Refused texts say nothing about prefixes and are skipped, which is why the accepted ones are
    // counted.
    if (!IsAcceptedInputText(text)) continue;
    ++accepted;
    // The cut stops short of the full length because the whole text has just been accepted. Cut 0
    // tests the empty text.
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
      ASSERT_TRUE(IsAcceptedInputText(text.substr(0, cut))) << '"' << text << "\" at " << cut;
    }
    // And the editor reaches it by typing.
    ASSERT_EQ(Type(text), text);
  }
  // Also the texts the editor grows itself, which are accepted by construction of the walk.
  std::uniform_int_distribution<std::size_t> pickKey(0, alphabet.size() - 1);
  for (int run = 0; run < 300; ++run) {
    std::string text;
    // Refused keys just leave the text as it is, so after 40 keys the walk still holds a text the
    // field allows.
    for (int k = 0; k < 40; ++k) EditNumberText(text, static_cast<uint8_t>(alphabet[pickKey(rng)]), false);
    ++accepted;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      ASSERT_TRUE(IsAcceptedInputText(text.substr(0, cut))) << '"' << text << "\" at " << cut;
    }
  }
  // Guards against a test that passes because it checked nothing. The 300 walks count as well, so
  // more than 700 of the random texts must have been accepted.
  EXPECT_GT(accepted, 1000);  // the generator must actually produce accepted texts
}

TEST(NumberInputPrefixes, AcceptedTextsOfTheTablesHaveAcceptedPrefixes) {
  // At least one text for each form the field knows: plain, fraction, exponent, hexadecimal, octal
  // and a long run of digits. Here the prefixes come from Backspace itself and not from substr.
  const char* texts[] = {"-1234.5678", "0.00012345678", "3.4028234E38", "1.401298E-45",
                         "-1.5e+3", "&HFFFF", "&O777", "12345678.0",
                         "340282349999999999999999999999999999999"};
  for (const char* t : texts) {
    std::string s = t;
    ASSERT_TRUE(IsAcceptedInputText(s)) << s;
    std::string text = s;
    while (!text.empty()) {
      ASSERT_EQ(EditNumberText(text, 8, false), EditOutcome::Changed);
      ASSERT_TRUE(IsAcceptedInputText(text)) << s << " -> " << text;
    }
  }
}

struct ValueCase {
  const char* text;
  float value;
};

class EnterValue : public ::testing::TestWithParam<ValueCase> {};

// The text has to be one the field can hold, otherwise the value would be that of a shorter
// beginning and the case would test something else.
TEST_P(EnterValue, IsTheCompleteLeadingNumber) {
  const ValueCase& c = GetParam();
  ASSERT_TRUE(IsAcceptedInputText(c.text)) << c.text;
  float v = InputTextValue(c.text);
  EXPECT_EQ(v, c.value) << c.text;
  // A separate check is needed because 0.0f == -0.0f is true: the comparison above would let -0
  // through with its sign.
  EXPECT_FALSE(std::signbit(v) && v == 0.0f) << c.text << " gives a negative zero";
}

// What is not finished is left out of the value: 1E- gives 1, as if the exponent had not been
// started, and a text without any digit gives 0.
INSTANTIATE_TEST_SUITE_P(
    Unfinished, EnterValue,
    ::testing::Values(ValueCase{"", 0.0f}, ValueCase{"-", 0.0f}, ValueCase{".", 0.0f},
                      ValueCase{"-.", 0.0f}, ValueCase{"1.", 1.0f}, ValueCase{"-1.", -1.0f},
                      ValueCase{"1E", 1.0f}, ValueCase{"1E-", 1.0f}, ValueCase{"1E+", 1.0f},
                      ValueCase{"2.5e", 2.5f}, ValueCase{"&", 0.0f}, ValueCase{"&H", 0.0f},
                      ValueCase{"&O", 0.0f}, ValueCase{"-0", 0.0f}, ValueCase{"-0.", 0.0f},
                      ValueCase{"0.000", 0.0f}));

INSTANTIATE_TEST_SUITE_P(
    Complete, EnterValue,
    ::testing::Values(ValueCase{"-.5", -0.5f}, ValueCase{"42", 42.0f}, ValueCase{"0.1", 0.1f},
                      ValueCase{"1.5e3", 1500.0f}, ValueCase{"-2E-3", -2e-3f},
                      ValueCase{"1E0", 1.0f}, ValueCase{"1E-0", 1.0f},
                      ValueCase{"1234.5678", 1234.5678f}, ValueCase{"&HFFFF", 65535.0f},
                      ValueCase{"&hff", 255.0f}, ValueCase{"&O777", 511.0f},
                      ValueCase{"&H0010", 16.0f},
                      ValueCase{"&HFFFFFFFF", 4294967296.0f},
                      ValueCase{"&HFFFFFF2A6D7FC1BEF94AD0877FFFFFFF", FLT_MAX},
                      ValueCase{"&O3777777745233277701575745126410357777777777", FLT_MAX},
                      ValueCase{"3.402823E+38", 3.402823e38f}, ValueCase{"3.4028234E38", FLT_MAX},
                      ValueCase{"340282349999999999999999999999999999999", FLT_MAX},
                      ValueCase{"-3.4028234E38", -FLT_MAX},
                      ValueCase{"1.401298E-45", 1.401298e-45f},
                      ValueCase{"1.4012975E-45", 1.401298e-45f}));

// A decimal text goes straight to the nearest float. This one lies just above the midpoint
// of two floats, closer than a double's step: through a double it would land on the
// midpoint and round to the even float below.
TEST(EnterValueRounding, RoundsOnceToTheNearestFloat) {
  const std::string text = "100000002725642241";
  ASSERT_TRUE(IsAcceptedInputText(text));
  // Floats of this size are 8589934592 apart, so the midpoint to the next one is
  // 100000002725642240, just 1 below the text. Doubles are 16 apart here and cannot tell the two.
  const float below = 99999998430674944.0f;
  const float above = std::nextafter(below, 2.0e17f);
  EXPECT_EQ(InputTextValue(text), above);
  // Shows that the text does tell the two ways apart: strtod lands on the midpoint, and narrowing
  // then goes to the even float. If this failed, the check before it would prove nothing.
  EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), below);  // the twice-rounded value
  EXPECT_EQ(InputTextValue("-" + text), -above);
}

TEST(EnterValueRounding, NothingGivesAnInfiniteValue) {
  // Values close to both ends of the range. Those near the top must not round up to infinity, and
  // the smallest must not fall to 0.
  for (const char* t : {"340282349999999999999999999999999999999", "3.4028234E38", "9.9999999E37",
                        "&HFFFFFF00000000000000000000000000", "1.4012975E-45"}) {
    ASSERT_TRUE(IsAcceptedInputText(t)) << t;
    EXPECT_TRUE(std::isfinite(InputTextValue(t))) << t;
    EXPECT_NE(InputTextValue(t), 0.0f) << t;
  }
}

TEST(EnterValueRounding, AnUnheldTextGivesItsLongestHeldBeginning) {
  EXPECT_EQ(InputTextValue("12x"), 12.0f);
  EXPECT_EQ(InputTextValue("1E45"), 10000.0f);
  EXPECT_EQ(InputTextValue(std::string(300, '9')), InputTextValue(std::string(38, '9')));
  EXPECT_EQ(InputTextValue("&H1FG"), 31.0f);
  // The last digit takes the number out of range; the value is that of the 31 digits before
  // it (FLT_MAX / 16 exactly), not of the whole text (which would round to FLT_MAX).
  EXPECT_EQ(InputTextValue("&HFFFFFF2A6D7FC1BEF94AD08780000000"), FLT_MAX / 16);
}

}  // namespace
}  // namespace con
