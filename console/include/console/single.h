// Model quantities: stored in single precision, every expression on them worked in double,
// and the result rounded to single precision once, when it is stored.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

// Every floating expression must be evaluated in its own type, so that a float rounded
// on a store stays that float and a double stays a double (no x87 extended precision).
static_assert(FLT_EVAL_METHOD == 0, "floating expressions must be evaluated in their own type");

namespace con {

// A model quantity. It reads as a double, so that every operation on it is carried out
// in double precision (a float * float product would be rounded on its own), and a double
// stored into it is rounded to the nearest single-precision value. There is no arithmetic
// of its own, and no conversion to float: the one rounding is the store.
class Single {
 public:
  constexpr Single() = default;
  constexpr Single(double value) : value_(static_cast<float>(value)) {}
  constexpr operator double() const { return value_; }

 private:
  float value_ = 0;
};
static_assert(sizeof(Single) == sizeof(float), "a model quantity is four bytes, as a float");

// The square of a value, as the power operator gives it for the exponent 2: the product
// (the library's pow is not always correctly rounded).
constexpr double Square(double base) { return base * base; }

// The remainder operator of the model: both operands converted to the nearest whole
// number (ties to even), the remainder of their signed division, truncated toward zero.
// The divisor is a constant of the model and never 0.
inline double Mod(double dividend, int divisor) {
  return static_cast<double>(std::llrint(dividend) % divisor);
}

// The largest whole number a model quantity counts to one by one: adding 1 to it gives
// it back. A loop whose counter is a model quantity makes its last pass there.
constexpr double kLargestCount = 16777216;  // 2 to the power 24

}  // namespace con
