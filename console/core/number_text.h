// Numbers as the console writes them: number to text, and the number picture.
#pragma once

#include <string>

namespace con {

// Number to text: the single-precision value rounded to 7 significant digits without
// trailing zeros; one leading blank for a non-negative value, '-' for a negative one;
// " .5" for magnitudes below 1; E notation ("1.5E+07", "1E-08") outside fixed notation.
std::string NumberToText(float value);

// The two ways NumberToText takes, for checking one against the other. The expansion of
// the stored value's decimal digits serves every value. Whole numbers of magnitude below
// 10,000,000 are written directly: WholeNumberToText sets `out` and returns true for
// those, and returns false, leaving `out` alone, for every other value.
std::string NumberToTextByExpansion(float value);
bool WholeNumberToText(float value, std::string& out);

// The number picture. `ok` is false for a NaN or infinite value (the caller raises error 5);
// `text` is then empty: such a value has no picture at all.
struct PictureText {
  std::string text;
  bool ok = true;
};
PictureText FormatPicture(const std::string& picture, float value);

}  // namespace con
