// Model quantities: stored in single precision, every expression on them worked in double.
#pragma once

#include <cfloat>

// Every floating expression must be evaluated in its own type, so that a float rounded
// on a store stays that float and a double stays a double (no x87 extended precision).
static_assert(FLT_EVAL_METHOD == 0, "floating expressions must be evaluated in their own type");
