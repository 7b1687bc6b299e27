// The power operator.
#include "power.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace con {
namespace {

// Checks PowerOf: squares bit for bit against x * x, other powers against fixed results, and the
// error code it reports through a pointer. SameBits compares memory because == would take 0.0 and
// -0.0 as equal. The error variable is preset before the calls, so an unwanted write shows.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The soil model squares with the power operator; it must give the plain product.
TEST(Power, SquareIsTheExactProduct) {
  std::mt19937_64 rng(1986);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-60, 60);
  for (int i = 0; i < 100000; ++i) {
    const double x = std::ldexp(mantissa(rng), scale(rng));
    const float f = static_cast<float>(x);
    int error = 0;
    // ASSERT ends the test at the first bad sample instead of reporting up to 100000 of them.
    ASSERT_TRUE(SameBits(PowerOf(x, 2.0, &error), x * x)) << x;
    // A float has 24 significant bits, so fd * fd needs at most 48 and is exact in a double's 53.
    const double fd = static_cast<double>(f);
    ASSERT_TRUE(SameBits(PowerOf(fd, 2.0, &error), fd * fd)) << fd;
    ASSERT_EQ(error, 0);
  }
  // -0.0 must square to 0.0, 1e200 overflows to infinity and denorm_min underflows to zero.
  for (double x : {0.0, -0.0, 1.0, -1.0, 3.0, 0.1, -0.1, static_cast<double>(FLT_MAX), 1e200,
                   std::numeric_limits<double>::denorm_min()}) {
    int error = 0;
    EXPECT_TRUE(SameBits(PowerOf(x, 2.0, &error), x * x)) << x;
  }
}

struct PowerCase {
  double base;
  double exponent;
  double result;
};

class PowerValue : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerValue, HasNoError) {
  int error = 0;
  EXPECT_EQ(PowerOf(GetParam().base, GetParam().exponent, &error), GetParam().result);
  EXPECT_EQ(error, 0);
}

// A negative base is accepted with a whole exponent, and 1e300 is whole: -0.5 to that power
// underflows to 0.
INSTANTIATE_TEST_SUITE_P(
    Values, PowerValue,
    ::testing::Values(PowerCase{2.0, 10.0, 1024.0}, PowerCase{-2.0, 3.0, -8.0},
                      PowerCase{-2.0, -2.0, 0.25}, PowerCase{-3.0, 0.0, 1.0}, PowerCase{0.0, 0.0, 1.0},
                      PowerCase{4.0, 0.5, 2.0}, PowerCase{2.0, -1.0, 0.5}, PowerCase{0.0, 3.0, 0.0},
                      PowerCase{-0.5, 1e300, 0.0}));

// A NaN exponent counts as a fraction here, though with the base 2.0 it passes through as NaN
// without an error.
TEST(Power, NegativeBaseWithFractionIsError5) {
  for (double exponent : {0.5, -0.5, 1.0 / 3.0, 2.000001, std::numeric_limits<double>::quiet_NaN()}) {
    int error = 0;
    EXPECT_EQ(PowerOf(-8.0, exponent, &error), 0.0) << exponent;
    EXPECT_EQ(error, 5) << exponent;
  }
  // Without a place for the error the call still gives 0.
  EXPECT_EQ(PowerOf(-1.0, 0.5, nullptr), 0.0);
}

TEST(Power, SuccessKeepsAnEarlierError) {
  // A preset code plays the earlier error; clearing it on success would lose it.
  int error = 11;
  EXPECT_EQ(PowerOf(3.0, 2.0, &error), 9.0);
  EXPECT_EQ(error, 11);
  EXPECT_EQ(PowerOf(3.0, 2.0, nullptr), 9.0);
}

TEST(Power, NotANumberPassesThrough) {
  int error = 0;
  EXPECT_TRUE(std::isnan(PowerOf(std::numeric_limits<double>::quiet_NaN(), 2.0, &error)));
  EXPECT_TRUE(std::isnan(PowerOf(2.0, std::numeric_limits<double>::quiet_NaN(), &error)));
  EXPECT_EQ(error, 0);
}

}  // namespace
}  // namespace con
