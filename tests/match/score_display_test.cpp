#include "match/score_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_console.h"

namespace {
std::string Blocks(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "█";
  return text;
}
std::string Blanks(int count) {
  return std::string(count, ' ');
}

// Row 23 filled with "x" in colour 8 first, so the test sees which cells the
// bars leave as they were.
void MarkBarRow(TestConsole& t) {
  SetColor(t.con, 8);
  SetCursor(t.con, 23, 1);
  PrintText(t.con, std::string(80, 'x'));
}

constexpr int kLeftColor = 12;
constexpr int kRightColor = 10;
// A right life that writes no bar at all.
constexpr float kNoBar = -8;
}  // namespace

TEST(LifeBars, ShowTheLifeInBlocksAndHalfBlocks) {
  struct Case {
    float life;
    std::string bar;  // the bar's 40 cells: columns 1-40 for the left, 40-79 for the right
  };
  const std::vector<Case> cases = {
      {30, "LIFE" + Blocks(15) + Blanks(21)},
      {7, "LIFE" + Blocks(3) + "▌" + Blanks(32)},
      {7.5f, "LIFE" + Blocks(3) + Blanks(33)},
      {0, "LIFE" + Blanks(36)},
      {-1, "LIF▌" + Blanks(36)},
      // The blanking starts at the bar's fifth column: its fourth stays as it was.
      {-2, "LIFx" + Blanks(36)},
      {-7, "▌xxx" + Blanks(36)},
      {-8, "xxxx" + Blanks(36)},
      // A life this low would give the bar a negative length: nothing is written.
      {-9, "xxxx" + Blanks(36)},
      {-40, "xxxx" + Blanks(36)},
      {70, "LIFE" + Blocks(35) + " "},
      {71, "LIFE" + Blocks(35) + "▌"},
      {1000, "LIFE" + Blocks(35) + " "},
      {1001, "LIFE" + Blocks(35) + "▌"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    {
      TestConsole t;
      MarkBarRow(t);
      DrawLifeBars(t.con, c.life, kNoBar, kLeftColor, kRightColor);
      EXPECT_EQ(TextAt(t.con.screen, 23, 1, 40), c.bar) << "left";
      if (c.bar.starts_with("LIFE")) {
        EXPECT_EQ(ColorAt(t.con.screen, 23, 1), kLeftColor);
      }
    }
    {
      TestConsole t;
      MarkBarRow(t);
      DrawLifeBars(t.con, kNoBar, c.life, kLeftColor, kRightColor);
      // Column 40 is blanked with the left bar, so the right bar never finds it as it was.
      std::string bar = c.bar;
      if (bar[0] == 'x') bar[0] = ' ';
      EXPECT_EQ(TextAt(t.con.screen, 23, 40, 40), bar) << "right";
      EXPECT_EQ(TextAt(t.con.screen, 23, 80, 1), "x") << "right";
      if (c.bar.starts_with("LIFE")) {
        EXPECT_EQ(ColorAt(t.con.screen, 23, 40), kRightColor);
      }
    }
  }
}

TEST(LifeBars, RightBarIsDrawnLastAndLeavesItsColour) {
  TestConsole t;
  MarkBarRow(t);
  DrawLifeBars(t.con, 71, 30, kLeftColor, kRightColor);
  const TextScreen& s = t.con.screen;
  // The left half block in column 40 is covered by the right bar.
  EXPECT_EQ(TextAt(s, 23, 1, 80), "LIFE" + Blocks(35) + "LIFE" + Blocks(15) + Blanks(21) + "x");
  EXPECT_EQ(ColorAt(s, 23, 39), kLeftColor);
  EXPECT_EQ(ColorAt(s, 23, 40), kRightColor);
  EXPECT_EQ(ColorAt(s, 23, 58), kRightColor);
  // The right bar's blanking is written in the left colour.
  EXPECT_EQ(ColorAt(s, 23, 59), kLeftColor);
  EXPECT_EQ(s.CurrentColor(), kRightColor);
}

TEST(LifeBars, ShorterBarLeavesNothingOfTheLongerOne) {
  TestConsole t;
  DrawLifeBars(t.con, 40, 40, kLeftColor, kRightColor);
  DrawLifeBars(t.con, 10, 9, kLeftColor, kRightColor);
  EXPECT_EQ(TextAt(t.con.screen, 23, 1, 80),
            "LIFE" + Blocks(5) + Blanks(30) + "LIFE" + Blocks(4) + "▌" + Blanks(32));
}

TEST(Scores, ShowBothScoresInTheirFightersColours) {
  struct Case {
    float leftScore, rightScore;
    std::string row;
  };
  const std::vector<Case> cases = {
      {0, 1400, "Score: 0 " + Blanks(30) + "Score: 1400 " + Blanks(29)},
      {1400, 0, "Score: 1400 " + Blanks(27) + "Score: 0 " + Blanks(32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftScore);
    TestConsole t;
    DrawScores(t.con, c.leftScore, c.rightScore, kLeftColor, kRightColor);
    EXPECT_EQ(RowText(t.con.screen, 22), c.row);
    EXPECT_EQ(ColorAt(t.con.screen, 22, 1), kLeftColor);
    EXPECT_EQ(ColorAt(t.con.screen, 22, 8), kLeftColor);
    EXPECT_EQ(ColorAt(t.con.screen, 22, 40), kRightColor);
    EXPECT_EQ(ColorAt(t.con.screen, 22, 47), kRightColor);
    EXPECT_EQ(t.con.screen.CurrentColor(), kRightColor);
  }
}
