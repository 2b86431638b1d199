// The PC's 16 text colours: their names, the exact colours a VGA card shows
// for them, and how a terminal's eight ANSI colours (plus bright) stand in for
// them. Every front end draws a cell's colour from here.
#pragma once

#include <cstdint>
#include <string_view>

// 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey,
// 8-15 their bright versions. A colour above 15 shows as colour & 15.
inline constexpr int kPcColors = 16;

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The VGA text mode palette (brown is AA5500, not dark yellow).
inline constexpr Rgb kVgaPalette[kPcColors] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

inline constexpr std::string_view kPcColorNames[kPcColors] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// A PC colour as a terminal's colour: the ANSI number (0-7, where 1 is red and
// 4 blue: ANSI counts red-green-blue from bit 0, the PC blue-green-red) and
// whether it is the bright version.
struct TerminalColor {
  int base = 7;
  bool bright = false;
};

constexpr TerminalColor TerminalColorFor(int pcColor) {
  constexpr int kAnsiFromPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int color = pcColor & 15;
  return {kAnsiFromPc[color & 7], (color & 8) != 0};
}
