/*
 * Checks the selection screen by text and colour, with rows and columns counted from 1. The tests
 * draw on a fresh TestConsole and compare the result with rows built from background and shadow
 * glyphs, with picked cells, or with a second screen drawn in full. A preview only writes over a
 * screen that is already there, so a full draw has to come before it, and it uses whatever colour
 * is current at that point.
 */
#include "screens/selection_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_console.h"

namespace {
// Appends the whole string each time, because a glyph such as ▓ takes several bytes in UTF-8 and
// cannot be repeated as a single char. A count of zero or less gives an empty string.
std::string Repeat(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}
std::string Bg(int count) {
  return Repeat("▓", count);
}
std::string Sh(int count) {
  return Repeat("░", count);
}

// Starts from NamedFighter and replaces only these three numbers, so whatever else a Fighter holds
// stays as NamedFighter set it.
Fighter MakeFighter(const std::string& name, float life, float speed, float damage) {
  Fighter fighter = NamedFighter(name);
  fighter.life = life;
  fighter.speed = speed;
  fighter.damage = damage;
  return fighter;
}

const Fighter kRandom = MakeFighter("Random", 0, 0, 0);

// Every cell of two screens, code and colour.
void ExpectSameCells(const TextScreen& actual, const TextScreen& expected) {
  // The text is compared a row at a time, the colour cell by cell. Blanks have their colour
  // compared too, so two screens that look alike can still differ here.
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(RowText(actual, row), RowText(expected, row)) << "row " << row;
    for (int column = 1; column <= kScreenColumns; ++column) {
      EXPECT_EQ(ColorAt(actual, row, column), ColorAt(expected, row, column))
          << "row " << row << ", column " << column;
    }
  }
}

// Returns a copy of the screen, since the console that drew it is gone when this function ends.
TextScreen SelectionScreen(const Fighter& left, const Fighter& right, float leftWins,
                           float rightWins) {
  TestConsole t;
  DrawSelectionScreen(t.con, left, right, leftWins, rightWins);
  return t.con.screen;
}
}  // namespace

TEST(SelectionScreen, StartUpScreenCellByCell) {
  TestConsole t;
  DrawSelectionScreen(t.con, kRandom, kRandom, 0, 0);
  const TextScreen& s = t.con.screen;

  const std::string title = "║" + std::string(32, ' ') + "║";
  const std::string wins = "║Wins: 0          ║";
  // Each entry adds up to 80 cells. Row 3 is 2 + 19 + 1 + 1 + 34 + 1 + 1 + 19 + 1 + 1, which puts
  // the left box in columns 3 to 21, the title in 24 to 57 and the right box in 60 to 78, each
  // followed by one column of shadow.
  const std::vector<std::string> rows = {
      Bg(80),
      Bg(2) + "╔═════════════════╗" + Bg(2) + "╔════════════════════════════════╗" + Bg(2) +
          "╔═════════════════╗" + Bg(2),
      Bg(2) + wins + Sh(1) + Bg(1) + title + Sh(1) + Bg(1) + wins + Sh(1) + Bg(1),
      Bg(2) + "╚═════════════════╝" + Sh(1) + Bg(1) + "║     B R A W L O M A T I C      ║" + Sh(1) +
          Bg(1) + "╚═════════════════╝" + Sh(1) + Bg(1),
      Bg(3) + Sh(19) + Bg(1) + title + Sh(1) + Bg(2) + Sh(19) + Bg(1),
      Bg(23) + "╚════════════════════════════════╝" + Sh(1) + Bg(22),
      Bg(24) + Sh(34) + Bg(22),
      Bg(80),
      Bg(2) + "╔════════════════════╗" + Bg(32) + "╔════════════════════╗" + Bg(2),
      Bg(2) + "║Name:Random         ║" + Sh(1) + Bg(31) + "║Name:Random         ║" + Sh(1) + Bg(1),
      Bg(2) + "║Life: 0             ║" + Sh(1) + Bg(31) + "║Life: 0             ║" + Sh(1) + Bg(1),
      Bg(2) + "║Speed: 0            ║" + Sh(1) + Bg(31) + "║Speed: 0            ║" + Sh(1) + Bg(1),
      Bg(2) + "║Damage: 0           ║" + Sh(1) + Bg(31) + "║Damage: 0           ║" + Sh(1) + Bg(1),
      Bg(2) + "╚════════════════════╝" + Sh(1) + Bg(31) + "╚════════════════════╝" + Sh(1) + Bg(1),
      Bg(3) + Sh(22) + Bg(32) + Sh(22) + Bg(1),
  };
  for (int row = 1; row <= 15; ++row) EXPECT_EQ(RowText(s, row), rows[row - 1]) << "row " << row;
  for (int row = 16; row <= 23; ++row) EXPECT_EQ(RowText(s, row), Bg(80)) << "row " << row;
  // Nothing below the game's 23 rows.
  EXPECT_EQ(RowText(s, 24), std::string(80, ' '));
  EXPECT_EQ(RowText(s, 25), std::string(80, ' '));

  // Background and shadows in blue, boxes and what is in them in light cyan.
  struct Cell {
    int row, column, color;
  };
  // The picks sit on edges where a shift by one would show. Row 7 has 24 background cells and then
  // 34 of shadow, so {7, 58} is the shadow's last cell; {4, 29} is the blank just left of the
  // title's B.
  for (const Cell& c : std::vector<Cell>{{1, 1, 1},
                                         {23, 80, 1},
                                         {15, 4, 1},
                                         {7, 58, 1},
                                         {3, 22, 1},
                                         {5, 79, 1},
                                         {14, 79, 1},
                                         {2, 24, 11},
                                         {4, 29, 11},
                                         {3, 3, 11},
                                         {3, 10, 11},
                                         {3, 67, 11},
                                         {10, 9, 11},
                                         {13, 66, 11},
                                         {9, 78, 11}}) {
    EXPECT_EQ(ColorAt(s, c.row, c.column), c.color) << c.row << ", " << c.column;
  }
  // The colour left current matters to a preview that follows, which writes in it.
  EXPECT_EQ(s.CurrentColor(), 11);
}

TEST(SelectionScreen, AfterAMatchShowsTheLivesAsTheMatchLeftThem) {
  const TextScreen s =
      SelectionScreen(MakeFighter("Brack", -4, 4, 13), MakeFighter("Orvin", 17, 15, 9), 3, 12);
  // A minus sign takes the place of the blank after the colon, so the first digit stays in column
  // 9 with or without it.
  EXPECT_EQ(TextAt(s, 11, 3, 22), "║Life:-4             ║");
  EXPECT_EQ(TextAt(s, 11, 57, 22), "║Life: 17            ║");
  EXPECT_EQ(TextAt(s, 3, 3, 19), "║Wins: 3          ║");
  EXPECT_EQ(TextAt(s, 3, 60, 19), "║Wins: 12         ║");
  EXPECT_EQ(TextAt(s, 13, 57, 22), "║Damage: 9           ║");
}

TEST(SelectionScreen, ValuesAreDrawnOverTheShadows) {
  // A name too long for its box runs over the box's edge and its shadow; a
  // right one past column 80 is cut off there and nothing else moves.
  const TextScreen s = SelectionScreen(MakeFighter("Bartholomew the Great", 40, 5, 5),
                                       MakeFighter("Bartholomew the Great", 40, 5, 5), 0, 0);
  // The name has 21 characters and starts in column 9, so it ends in column 29, past the box edge
  // in 24 and the shadow in 25. On the right it starts in column 63, which leaves room for 18
  // characters up to column 80.
  EXPECT_EQ(TextAt(s, 10, 3, 28), "║Name:Bartholomew the Great" + Bg(1));
  EXPECT_EQ(ColorAt(s, 10, 25), 11);
  EXPECT_EQ(TextAt(s, 10, 57, 24), "║Name:Bartholomew the Gr");
  EXPECT_EQ(ColorAt(s, 10, 79), 11);
  EXPECT_EQ(TextAt(s, 11, 57, 24), "║Life: 40            ║" + Sh(1) + Bg(1));
}

TEST(SelectionScreen, PreviewLeavesTheScreenAsIfDrawnWithTheNewFighter) {
  struct Case {
    Fighter before;
    Fighter after;
  };
  // The first two cases go from long values to short ones, so anything the preview fails to blank
  // out stays visible; the last goes from a short name to a long one.
  const std::vector<Case> cases = {
      {MakeFighter("Hal Wendermoor", 47, 15, 10), MakeFighter("Zed", 33, 35, 10)},
      {MakeFighter("Sensei Ruuk", -123456, 10000, -999), MakeFighter("Kip", 0, -5, 1)},
      {MakeFighter("Zed", 33, 35, 10), MakeFighter("Wilbur Tennant", 46, 20, 9)},
  };
  // The fighter on the side that is not previewed. Its box and both win counts must come through
  // the preview unchanged.
  const Fighter other = MakeFighter("Pob", 69, 0, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before.name + " then " + c.after.name);
    {
      TestConsole t;
      DrawSelectionScreen(t.con, c.before, other, 2, 5);
      DrawLeftPreview(t.con, c.after);
      ExpectSameCells(t.con.screen, SelectionScreen(c.after, other, 2, 5));
    }
    {
      TestConsole t;
      DrawSelectionScreen(t.con, other, c.before, 2, 5);
      DrawRightPreview(t.con, c.after);
      ExpectSameCells(t.con.screen, SelectionScreen(other, c.after, 2, 5));
    }
  }
}

TEST(SelectionScreen, PreviewWritesInTheCurrentColour) {
  TestConsole t;
  DrawSelectionScreen(t.con, kRandom, kRandom, 0, 0);
  SetColor(t.con, 11);
  DrawRightPreview(t.con, MakeFighter("Gusk", 60, 4, 9));
  EXPECT_EQ(TextAt(t.con.screen, 10, 63, 4), "Gusk");
  EXPECT_EQ(ColorAt(t.con.screen, 10, 63), 11);
  // Column 77 is the last one inside the right box, well past the end of "Speed: 4", so this looks
  // at the colour of a blank.
  EXPECT_EQ(ColorAt(t.con.screen, 12, 77), 11);
}
