// The power operator of the model code.
#pragma once

namespace con {

// base raised to exponent, in double precision. A negative base with an exponent that is
// not a whole number has no real power: *error (when not null) is set to 5 and the result
// is 0. On success *error is left as it was, so an earlier error of the statement stays.
double PowerOf(double base, double exponent, int* error);

}  // namespace con
