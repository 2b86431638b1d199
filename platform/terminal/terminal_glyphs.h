// How the terminal shows a cell: the code page 437 glyph as Unicode, or on a
// terminal that cannot take UTF-8 an ASCII look-alike (lines and shades from
// the terminal's line-drawing set). The colours are in console/pc_palette.h.
#pragma once

#include <cstdint>

#include "console/pc_palette.h"

enum class GlyphSet { kUnicode, kAscii };

// The Unicode character of a code; code 0 shows as a blank.
char32_t UnicodeGlyph(std::uint8_t code);

// A look-alike in ASCII: a printable character, or when `lineDrawing` is set
// the letter that names a glyph of the VT100 line-drawing set (as curses'
// ACS_ values do: 'q' a horizontal line, 'l' an upper left corner, 'a' a shade).
struct AsciiGlyph {
  char ch = ' ';
  bool lineDrawing = false;
};
AsciiGlyph AsciiGlyphFor(std::uint8_t code);
