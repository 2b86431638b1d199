// The PC colours as a terminal numbers them, and as a VGA card shows them.
#include "console/pc_palette.h"

#include <gtest/gtest.h>

namespace {

// The terminal's own numbers (ANSI, as curses.h has them): black 0, red 1, green 2, yellow 3, blue
// 4, magenta 5, cyan 6, white 7.
TEST(TerminalColor, PcColoursInCursesNumbers) {
  struct ColorCase {
    int pc;
    int curses;
    bool bright;
  };
  const ColorCase cases[] = {
      {0, 0, false}, {1, 4, false},  {2, 2, false},  {3, 6, false}, {4, 1, false},
      {5, 5, false}, {6, 3, false},  {7, 7, false},  {8, 0, true},  {9, 4, true},
      {10, 2, true}, {11, 6, true},  {12, 1, true},  {13, 5, true}, {14, 3, true},
      {15, 7, true}, {16, 0, false}, {17, 4, false}, {25, 4, true},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_EQ(TerminalColorFor(c.pc).base, c.curses);
    EXPECT_EQ(TerminalColorFor(c.pc).bright, c.bright);
  }
}

TEST(VgaPalette, BrownIsNotDarkYellowAndBrightsAddFiftyFiveHex) {
  EXPECT_EQ(kVgaPalette[6], (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(kVgaPalette[8], (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(kVgaPalette[14], (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(kPcColorNames[11], "light cyan");
}

}  // namespace
