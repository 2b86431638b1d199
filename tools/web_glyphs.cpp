// Turns the VGA font into the web page's glyph atlas at build time, with the
// window's own font loader, so that the page ships no TrueType font and shows
// exactly the glyphs the window does.
//   brawl_web_glyphs OUT.bin [FONT.ttf]
// OUT.bin holds 256 glyphs of 16 rows, code after code; each row is 16 bits,
// little-endian, bit 8 - x being the pixel x from the left.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "platform/window/window_font.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: brawl_web_glyphs OUT.bin [FONT.ttf]\n", stderr);
    return 2;
  }
  try {
    const GlyphAtlas atlas = LoadGlyphAtlas(argc == 3 ? argv[2] : kVgaFontPath);
    std::string bytes;
    for (const GlyphBitmap& glyph : atlas.glyphs) {
      for (const std::uint16_t row : glyph) {
        bytes.push_back(static_cast<char>(row & 0xFF));
        bytes.push_back(static_cast<char>(row >> 8));
      }
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "brawl_web_glyphs: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "brawl_web_glyphs: %s\n", error.what());
    return 1;
  }
  return 0;
}
