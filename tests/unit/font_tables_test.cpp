// The glyph tables that fontgen makes at build time from the system's VGA console fonts
// (console-setup-linux's Uni2-VGA16 and Uni2-VGA14): a checksum of each, so that another
// font package is noticed instead of silently changing every pixel the screen shows.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "font.h"

namespace con {
namespace {

// FNV-1a (32 bits) over the glyphs in code order, each glyph's rows top to bottom.
uint32_t Fnv1a(const uint8_t* bytes, std::size_t size) {
  uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

TEST(FontTables, AreTheGlyphsOfTheKnownFonts) {
  struct Table {
    const char* name;
    const char* font;
    const uint8_t* glyphs;
    std::size_t size;
    uint32_t checksum;
  };
  // The tables as made from console-setup-linux 1.221 (Debian 12).
  const Table tables[] = {
      {"kFont8x16", "Uni2-VGA16.psf.gz", &kFont8x16[0][0], sizeof kFont8x16, 0x2334DC07u},
      {"kFont8x14", "Uni2-VGA14.psf.gz", &kFont8x14[0][0], sizeof kFont8x14, 0x04DAD440u},
  };
  for (const Table& t : tables) {
    EXPECT_EQ(Hex(Fnv1a(t.glyphs, t.size)), Hex(t.checksum))
        << t.name << ", made by fontgen from " << t.font
        << ", is not the table this test knows: the font package (console-setup-linux) changed, and with it "
           "the pixels of every screen. Look at the glyphs (build/tools/transcript --ppm DIR divev, or the "
           "window) and, only if they are right, put the new checksum into this test on purpose.";
  }
}

}  // namespace
}  // namespace con
