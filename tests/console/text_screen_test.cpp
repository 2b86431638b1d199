#include "console/text_screen.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/test_console.h"

TEST(TextScreen, FullWidthLinesFillRowsOneToTwentyThreeWithoutScrolling) {
  TestConsole t;
  SetCursor(t.con, 1, 1);
  for (int row = 1; row <= 23; ++row) PrintLine(t.con, RepeatCode("▓"_cp, 80));
  EXPECT_EQ(t.con.screen.CursorRow(), 24);
  EXPECT_EQ(t.con.screen.CursorColumn(), 1);
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(RowText(t.con.screen, row), RepeatCode("▓", 80));
  EXPECT_EQ(RowText(t.con.screen, 24), std::string(80, ' '));
}
