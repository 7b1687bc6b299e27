#include "power.h"

#include <cmath>

#include "errors.h"

namespace con {

double PowerOf(double base, double exponent, int* error) {
  // NaN is no whole number either; infinities count as whole (std::pow handles them).
  if (base < 0.0 && !(std::trunc(exponent) == exponent)) {
    if (error != nullptr) *error = kIllegalFunctionCall;
    return 0.0;
  }
  // The models square with this operator. The library pow is not always correctly
  // rounded (about one double in a thousand comes out one unit off for exponent 2);
  // the product is.
  if (exponent == 2.0) return base * base;
  return std::pow(base, exponent);
}

}  // namespace con
