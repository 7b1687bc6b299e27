// Glyphs of the 256 code page 437 characters, one byte per pixel row, the leftmost
// pixel in bit 7. Made at build time from the system's VGA console fonts (fontgen).
#pragma once

#include <cstdint>

namespace con {

extern const uint8_t kFont8x16[256][16];  // the text mode's 8 x 16 cells
extern const uint8_t kFont8x14[256][14];  // the 16-colour mode's 8 x 14 cells

}  // namespace con
