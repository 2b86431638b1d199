// How the terminal shows a cell: the code page 437 glyph as Unicode, or on a
// terminal that cannot take UTF-8 an ASCII look-alike (lines and shades from
// the terminal's line-drawing set); and the PC text colours in curses' numbering.
#pragma once

#include <cstdint>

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

// A PC text colour (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8-15 their bright versions) as a curses colour (0-7, where 1 is
// red and 4 blue) and whether it is the bright version.
struct TerminalColor {
  int base = 7;
  bool bright = false;
};
TerminalColor TerminalColorFor(int pcColor);
