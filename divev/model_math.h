// Arithmetic of model quantities: every quantity is stored as a float, every expression
// is worked in double. Widen each float operand with D() before it takes part in an
// operation (a float * float product would be rounded to single precision on its own),
// and narrow with F() where a value is handed on as a model quantity.
#pragma once

#include <cmath>

namespace divev {

inline double D(float value) { return value; }
inline float F(double value) { return static_cast<float>(value); }

// A screen position worked out in model quantities: the nearest whole number, ties to even.
inline int Whole(double value) { return static_cast<int>(std::nearbyint(value)); }

// Steps a loop counter by 1. A float cannot count past 2^24 (16,777,216 + 1 rounds back to
// 16,777,216), so once the counter stops moving the loop has made its last pass; this
// returns false then, and a loop bounded above 2^24 ends instead of running forever.
inline bool AdvanceCounter(float& counter) {
  float next = F(D(counter) + 1);
  if (next == counter) return false;
  counter = next;
  return true;
}

}  // namespace divev
