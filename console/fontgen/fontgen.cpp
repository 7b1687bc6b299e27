// Build-time generator of the code page 437 glyph tables (see core/font.h).
//
//   fontgen <8x16 font.psf.gz> <8x14 font.psf.gz> <out.cpp>
//
// Reads two PC screen fonts (PSF1 or PSF2, gzip-compressed, with a Unicode table), picks
// for every code page 437 byte the glyph that the font lists for that byte's Unicode
// character, and writes the two tables as C++ source. The fonts stay on the build
// machine; only the generated file is compiled in.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "screen.h"

namespace {

struct Font {
  int height = 0;
  int width = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // one byte per row (width 8)
  std::map<char32_t, size_t> glyphOf;        // single code points only, not sequences
};

bool ReadAll(const char* path, std::vector<uint8_t>& out, std::string& error) {
  gzFile f = gzopen(path, "rb");
  if (!f) {
    error = "cannot open";
    return false;
  }
  uint8_t buffer[65536];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  int code = 0;
  const char* message = gzerror(f, &code);
  bool ok = n == 0 && code == Z_OK;
  if (!ok) error = message ? message : "read error";
  gzclose(f);
  return ok;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
         uint32_t(d[at + 3]) << 24;
}

// One UTF-8 character at d[at] (PSF2 tables); advances `at`. Returns false on a bad byte.
bool DecodeUtf8(const std::vector<uint8_t>& d, size_t& at, size_t end, char32_t& cp) {
  uint8_t b = d[at];
  int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || at + extra >= end) return false;
  cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    uint8_t c = d[at + i];
    if ((c & 0xC0) != 0x80) return false;
    cp = cp << 6 | (c & 0x3F);
  }
  at += 1 + extra;
  return true;
}

bool ParsePsf(const std::vector<uint8_t>& d, Font& font, std::string& error) {
  size_t count = 0, bytesPerGlyph = 0, glyphStart = 0;
  bool psf2 = false, hasTable = false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {  // PSF1
    count = (d[2] & 0x01) ? 512 : 256;
    hasTable = (d[2] & 0x06) != 0;
    font.height = d[3];
    font.width = 8;
    bytesPerGlyph = d[3];
    glyphStart = 4;
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864AB572u) {  // PSF2
    psf2 = true;
    glyphStart = Le32(d, 8);
    hasTable = (Le32(d, 12) & 0x01) != 0;
    count = Le32(d, 16);
    bytesPerGlyph = Le32(d, 20);
    font.height = static_cast<int>(Le32(d, 24));
    font.width = static_cast<int>(Le32(d, 28));
  } else {
    error = "not a PSF font";
    return false;
  }
  if (font.width != 8 || bytesPerGlyph != size_t(font.height)) {
    error = "glyphs are not 8 pixels wide";
    return false;
  }
  if (!hasTable) {
    error = "the font has no Unicode table";
    return false;
  }
  size_t tableStart = glyphStart + count * bytesPerGlyph;
  if (count == 0 || count > 65536 || glyphStart > d.size() || tableStart > d.size()) {
    error = "truncated glyph data";
    return false;
  }
  for (size_t g = 0; g < count; ++g) {
    const uint8_t* p = d.data() + glyphStart + g * bytesPerGlyph;
    font.glyphs.emplace_back(p, p + bytesPerGlyph);
  }

  // The Unicode table: per glyph its code points, then sequences (which we skip), then
  // a terminator.
  size_t at = tableStart, end = d.size();
  for (size_t g = 0; g < count; ++g) {
    bool inSequences = false;
    for (;;) {
      if (at >= end) {
        error = "truncated Unicode table";
        return false;
      }
      char32_t cp;
      if (psf2) {
        if (d[at] == 0xFF) { ++at; break; }
        if (d[at] == 0xFE) { ++at; inSequences = true; continue; }
        if (!DecodeUtf8(d, at, end, cp)) {
          error = "bad UTF-8 in the Unicode table";
          return false;
        }
      } else {
        if (at + 1 >= end) {
          error = "truncated Unicode table";
          return false;
        }
        cp = char32_t(d[at]) | char32_t(d[at + 1]) << 8;
        at += 2;
        if (cp == 0xFFFF) break;
        if (cp == 0xFFFE) { inSequences = true; continue; }
      }
      if (!inSequences) font.glyphOf.emplace(cp, g);  // the first glyph listed wins
    }
  }
  return true;
}

// Stand-ins for characters a font may lack; none of them is printed by the programs.
const std::map<char32_t, std::vector<char32_t>> kAlternatives = {
    {0x00B5, {0x03BC}}, {0x03BC, {0x00B5}}, {0x00DF, {0x03B2}}, {0x2219, {0x00B7, 0x2022}},
    {0x03A9, {0x2126}}, {0x00A0, {0x0020}}, {0x03B5, {0x2208}}, {0x2302, {0x0394}},
    {0x25BA, {0x25B6}}, {0x25C4, {0x25C0}},
};

// Characters the programs print; a font without any of them must not build.
bool Required(int byte) {
  return (byte >= 32 && byte <= 126) || byte == 179 || byte == 191 || byte == 192 ||
         byte == 196 || byte == 217 || byte == 218;
}

bool SelectGlyphs(const Font& font, const char* name, std::vector<std::vector<uint8_t>>& table) {
  auto find = [&](char32_t cp, size_t& g) {
    auto it = font.glyphOf.find(cp);
    if (it == font.glyphOf.end()) return false;
    g = it->second;
    return true;
  };
  size_t blank;
  if (!find(0x20, blank)) {
    std::fprintf(stderr, "fontgen: %s has no glyph for the blank (U+0020)\n", name);
    return false;
  }
  bool ok = true;
  std::string similar, blanked;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t cp = byte == 0 ? char32_t(0x20) : con::Cp437ToUnicode(static_cast<uint8_t>(byte));
    size_t g;
    if (!find(cp, g)) {
      bool found = false;
      auto alt = kAlternatives.find(cp);
      if (alt != kAlternatives.end())
        for (char32_t a : alt->second)
          if ((found = find(a, g))) break;
      if (Required(byte)) {
        std::fprintf(stderr, "fontgen: %s has no glyph for code page 437 character %d (U+%04X)\n",
                     name, byte, unsigned(cp));
        ok = false;
        continue;
      }
      (found ? similar : blanked) += " " + std::to_string(byte);
      if (!found) g = blank;
    }
    table[byte] = font.glyphs[g];
  }
  // Only characters the programs never print can end up here; say so once per font.
  if (!similar.empty())
    std::fprintf(stderr, "fontgen: %s: drawn with a similar glyph:%s\n", name, similar.c_str());
  if (!blanked.empty())
    std::fprintf(stderr, "fontgen: %s: no glyph, left blank:%s\n", name, blanked.c_str());
  return ok;
}

void WriteTable(std::FILE* out, const char* name, int height,
                const std::vector<std::vector<uint8_t>>& table) {
  std::fprintf(out, "const uint8_t %s[256][%d] = {\n", name, height);
  for (int byte = 0; byte < 256; ++byte) {
    std::fprintf(out, "    {");
    for (int r = 0; r < height; ++r) std::fprintf(out, "%s0x%02X", r ? "," : "", table[byte][r]);
    std::fprintf(out, "},  // %d\n", byte);
  }
  std::fprintf(out, "};\n\n");
}

bool Load(const char* path, int height, std::vector<std::vector<uint8_t>>& table) {
  std::vector<uint8_t> bytes;
  std::string error;
  Font font;
  if (!ReadAll(path, bytes, error) || !ParsePsf(bytes, font, error)) {
    std::fprintf(stderr, "fontgen: %s: %s\n", path, error.c_str());
    return false;
  }
  if (font.height != height) {
    std::fprintf(stderr, "fontgen: %s: glyphs are %d pixels high, %d needed\n", path, font.height,
                 height);
    return false;
  }
  table.assign(256, std::vector<uint8_t>(height, 0));
  return SelectGlyphs(font, path, table);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fontgen <8x16 font.psf.gz> <8x14 font.psf.gz> <out.cpp>\n");
    return 2;
  }
  std::vector<std::vector<uint8_t>> t16, t14;
  if (!Load(argv[1], 16, t16) || !Load(argv[2], 14, t14)) return 1;

  // Write beside the target and rename, so that a failed run leaves no half file behind.
  std::string temp = std::string(argv[3]) + ".tmp";
  std::FILE* out = std::fopen(temp.c_str(), "w");
  if (!out) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", temp.c_str());
    return 1;
  }
  std::fprintf(out, "// Generated by fontgen from %s and %s. Do not edit.\n", argv[1], argv[2]);
  std::fprintf(out, "#include \"font.h\"\n\nnamespace con {\n\n");
  WriteTable(out, "kFont8x16", 16, t16);
  WriteTable(out, "kFont8x14", 14, t14);
  std::fprintf(out, "}  // namespace con\n");
  bool written = std::fflush(out) == 0 && !std::ferror(out);
  written = std::fclose(out) == 0 && written;
  if (!written || std::rename(temp.c_str(), argv[3]) != 0) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", argv[3]);
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
