/*
 * Pins down the rules of the 80 by 25 character grid: where the cursor ends up, what is cut off at
 * the edges, which colour a cell takes, how numbers are written and when two screens count as
 * equal. Most tests draw through the Console functions and read the cells straight from its
 * screen, with no wait or key read in between. Where stray writes matter, a copy taken beforehand
 * is compared with the result. Rows and columns count from 1.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"
#include "support/test_console.h"

namespace {

const std::string kBlankRow(80, ' ');

// Every cell of the screen but the given run on one row is as it was.
void ExpectOnlyChanged(const TextScreen& before, const TextScreen& after, int row, int first,
                       int last) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      if (r == row && c >= first && c <= last) continue;
      // A failed ASSERT leaves only this helper, at the first differing cell; the calling test
      // goes on.
      ASSERT_EQ(before.At(r, c), after.At(r, c)) << "cell (" << r << ", " << c << ")";
    }
  }
}

}  // namespace

TEST(TextScreen, FullWidthLinesFillRowsOneToTwentyThreeWithoutScrolling) {
  TestConsole t;
  SetCursor(t.con, 1, 1);
  // Each line fills its row to column 80. If reaching the edge and ending the line both moved the
  // cursor down, every line would take two rows and the cursor would not end on row 24.
  for (int row = 1; row <= 23; ++row) PrintLine(t.con, RepeatCode("▓"_cp, 80));
  EXPECT_EQ(t.con.screen.CursorRow(), 24);
  EXPECT_EQ(t.con.screen.CursorColumn(), 1);
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(RowText(t.con.screen, row), RepeatCode("▓", 80));
  EXPECT_EQ(RowText(t.con.screen, 24), kBlankRow);
  EXPECT_EQ(RowText(t.con.screen, 25), kBlankRow);
}

TEST(TextScreen, ALineThatEndsInTheLastColumnMovesToTheNextRowOnlyOnce) {
  struct Case {
    int row, column;
    std::string text;
    int endRow;
  };
  // The first text stops in column 79, one short of the edge; the other two end exactly in column
  // 80 (61 + 20 - 1 = 80). All must move down by one row.
  const Case cases[] = {
      {10, 79, "x", 11},
      {7, 61, "abcdefghijklmnopqrst", 8},  // fills columns 61-80
      {3, 1, std::string(80, '='), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TestConsole t;
    const TextScreen before = t.con.screen;
    SetCursor(t.con, c.row, c.column);
    PrintLine(t.con, c.text);
    EXPECT_EQ(t.con.screen.CursorRow(), c.endRow);
    EXPECT_EQ(t.con.screen.CursorColumn(), 1);
    EXPECT_EQ(TextAt(t.con.screen, c.row, c.column, static_cast<int>(c.text.size())), c.text);
    ExpectOnlyChanged(before, t.con.screen, c.row, c.column,
                      c.column + static_cast<int>(c.text.size()) - 1);
  }
}

TEST(TextScreen, PrintTextLeavesTheCursorBehindTheLastCharacterOrPastTheRowsEnd) {
  TestConsole t;
  SetCursor(t.con, 5, 10);
  PrintText(t.con, "abc"_cp);
  EXPECT_EQ(t.con.screen.CursorRow(), 5);
  EXPECT_EQ(t.con.screen.CursorColumn(), 13);
  PrintText(t.con, "de"_cp);  // continues where it stopped
  EXPECT_EQ(TextAt(t.con.screen, 5, 10, 5), "abcde");

  // Three characters from column 78 fill 78 to 80 and leave the cursor at 81, a column outside the
  // grid. The move to the next row is left to whatever ends the line.
  SetCursor(t.con, 6, 78);
  PrintText(t.con, "xyz"_cp);
  EXPECT_EQ(t.con.screen.CursorRow(), 6) << "past the end of row 6, not yet on row 7";
  EXPECT_EQ(t.con.screen.CursorColumn(), 81);
  EXPECT_EQ(RowText(t.con.screen, 7), kBlankRow);
}

TEST(TextScreen, ClearScreenBlanksEveryCellAndKeepsTheColour) {
  TestConsole t;
  SetColor(t.con, 11);
  SetCursor(t.con, 1, 1);
  for (int row = 1; row <= 25; ++row) {
    SetCursor(t.con, row, 1);
    PrintText(t.con, RepeatCode("█"_cp, 80));
  }
  SetCursor(t.con, 12, 40);
  ClearScreen(t.con);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(t.con.screen, row), kBlankRow) << row;
  EXPECT_EQ(t.con.screen.CursorRow(), 1);
  EXPECT_EQ(t.con.screen.CursorColumn(), 1);
  // Blank cells do not tell which colour is current, so a character is written after the clear to
  // show that 11 is still set.
  PrintText(t.con, "x"_cp);
  EXPECT_EQ(ColorAt(t.con.screen, 1, 1), 11);
}

TEST(TextScreen, WritesBeyondTheGridAreDroppedAndNothingScrolls) {
  struct Case {
    const char* what;
    int row, column;
    int lines;                      // PrintLine this many times; 0 for one PrintText
    int firstWritten, lastWritten;  // the columns of the row that change; 0 for none
  };
  const Case cases[] = {
      {"text past column 80", 9, 75, 0, 75, 80}, {"a line past column 80", 9, 75, 1, 75, 80},
      {"text on row 25", 25, 1, 0, 1, 10},       {"lines from row 25 on", 25, 1, 3, 1, 10},
      {"a line below row 25", 26, 1, 1, 0, 0},   {"text above row 1", 0, 1, 0, 0, 0},
      {"text left of column 1", 4, -2, 0, 1, 7},
  };
  const std::string text = "0123456789";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestConsole t;
    SetColor(t.con, 14);
    SetCursor(t.con, 1, 1);
    PrintLine(t.con, "top row"_cp);  // it would move if the screen scrolled
    const TextScreen before = t.con.screen;
    SetCursor(t.con, c.row, c.column);
    if (c.lines == 0) PrintText(t.con, text);
    for (int i = 0; i < c.lines; ++i) PrintLine(t.con, text);
    if (c.firstWritten == 0) {
      // Row 0 matches no cell, so nothing is excepted and the whole grid must be unchanged.
      ExpectOnlyChanged(before, t.con.screen, 0, 0, -1);
      continue;
    }
    ExpectOnlyChanged(before, t.con.screen, c.row, c.firstWritten, c.lastWritten);
    // The cut text keeps its place. Started at column -2, the digits 0 to 2 fall left of the grid
    // and column 1 gets text[1 - (-2)], the 3, so columns 1 to 7 read "3456789". Started at column
    // 75, only "012345" fits.
    const int written = c.lastWritten - c.firstWritten + 1;
    EXPECT_EQ(TextAt(t.con.screen, c.row, c.firstWritten, written),
              text.substr(c.firstWritten - c.column, written));
  }
}

TEST(TextScreen, ColoursSixteenAndAboveShowAsTheirLowFourBits) {
  struct Case {
    int color, shown;
  };
  const Case cases[] = {{0, 0}, {7, 7}, {15, 15}, {16, 0}, {20, 4}, {31, 15}, {255, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.color);
    TestConsole t;
    SetColor(t.con, c.color);
    SetCursor(t.con, 3, 3);
    PrintText(t.con, "☺"_cp);
    EXPECT_EQ(ColorAt(t.con.screen, 3, 3), c.shown);
    // Only the cell is reduced: 20 shows as 20 - 16 = 4, while the current colour still reads 20.
    EXPECT_EQ(t.con.screen.CurrentColor(), c.color) << "the game's value is kept as it set it";
  }
}

TEST(TextScreen, BlanksClearTheirCellsAndTakeTheCurrentColour) {
  TestConsole t;
  SetColor(t.con, 2);
  SetCursor(t.con, 8, 1);
  PrintText(t.con, "abcdef"_cp);
  SetColor(t.con, 5);
  SetCursor(t.con, 8, 2);
  PrintText(t.con, "  "_cp);
  EXPECT_EQ(TextAt(t.con.screen, 8, 1, 6), "a  def");
  EXPECT_EQ(ColorAt(t.con.screen, 8, 1), 2);
  EXPECT_EQ(ColorAt(t.con.screen, 8, 2), 5);
  EXPECT_EQ(ColorAt(t.con.screen, 8, 4), 2);
}

TEST(NumberFormat, ASignPositionTheDigitsAndOneBlank) {
  struct Case {
    float value;
    const char* text;
  };
  // A number that is not negative gets a blank where the minus would stand, and negative zero
  // counts as not negative. Fractions are cut to seven significant digits, as in 0.6666667, but a
  // whole number keeps all of its digits: 16777216 has eight and gets no exponent.
  const Case cases[] = {
      {30, " 30 "},
      {-4, "-4 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {1400, " 1400 "},
      {200000, " 200000 "},
      {16777216, " 16777216 "},
      {7.5f, " 7.5 "},
      {-2.25f, "-2.25 "},
      {1234.567f, " 1234.567 "},  // seven significant digits
      {0.1f, " 0.1 "},
      {2.0f / 3.0f, " 0.6666667 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.value), c.text);
  }
}

TEST(NumberFormat, PrintNumberLineWritesTheNumberAndEndsTheLine) {
  TestConsole t;
  SetCursor(t.con, 4, 10);
  PrintNumberLine(t.con, 1400);
  // Reading starts one column early: column 9 is untouched, 10 is the sign position, 11 to 14 hold
  // the digits, 15 is the number's own blank and 16 is untouched again.
  EXPECT_EQ(TextAt(t.con.screen, 4, 9, 8), "  1400  ");
  EXPECT_EQ(t.con.screen.CursorRow(), 5);
  EXPECT_EQ(t.con.screen.CursorColumn(), 1);
  PrintNumberLine(t.con, -4);
  EXPECT_EQ(TextAt(t.con.screen, 5, 1, 4), "-4  ");
}

TEST(TextScreen, SameCellsLooksAtTheCellsAloneWhateverTheMarksSay) {
  TextScreen shown;
  shown.MoveCursor(5, 10);
  shown.Write("ab");
  TextScreen now = shown;
  EXPECT_TRUE(now.SameCells(shown)) << "a copy, marks and all";
  now.MoveCursor(20, 3);
  now.ChangeColor(12);
  EXPECT_TRUE(now.SameCells(shown)) << "the cursor and the colour do not show";
  // The colour has to go back to 7, the one "ab" was first written in; otherwise the rewritten row
  // would differ by colour.
  now.ChangeColor(7);
  now.MoveCursor(5, 10);
  now.Write("ab");
  // Writing changes a row's mark even when the cells end up the same, so differing marks alone
  // must not make SameCells answer false.
  EXPECT_NE(now.RowMark(5), shown.RowMark(5));
  EXPECT_TRUE(now.SameCells(shown)) << "the row written again holds what it held";
  now.MoveCursor(5, 11);
  now.Write("c");
  EXPECT_FALSE(now.SameCells(shown));
  EXPECT_FALSE(shown.SameCells(now));
  TextScreen colored = shown;
  colored.ChangeColor(4);
  // The very last cell is used, so a comparison that stopped short of the grid's end would miss
  // the change.
  colored.MoveCursor(25, 80);
  colored.Write(" ");
  EXPECT_FALSE(colored.SameCells(shown)) << "a blank's colour is a cell's too";
}
