// Numbers as the console writes them: number to text, and the number picture.
#pragma once

#include <string>

namespace con {

// Number to text: the single-precision value rounded to 7 significant digits without
// trailing zeros; one leading blank for a non-negative value, '-' for a negative one;
// " .5" for magnitudes below 1; E notation ("1.5E+07", "1E-08") outside fixed notation.
std::string NumberToText(float value);

// The number picture. `ok` is false for a NaN or infinite value (the caller raises error 5);
// `text` is then empty: such a value has no picture at all.
struct PictureText {
  std::string text;
  bool ok = true;
};
PictureText FormatPicture(const std::string& picture, float value);

}  // namespace con
