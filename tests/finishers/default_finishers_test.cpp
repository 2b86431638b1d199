// The default finishers, beat by beat: the thrown glyph's flight, the winner's
// walk, the loser left standing, the colour and the pacing.
#include "finishers/default_finishers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/delay.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

// Passed as koStep. The quotient is not whole, so the expected nine ticks also rely on DelayTicks
// dropping the fraction.
constexpr float kWalkStep = 11;  // 11 / 1.2 = 9.17: nine ticks a beat

// A walking winner in `color`: head at `head`, body and legs in the columns
// either side, and the thrown glyph wherever it is in its flight.
std::vector<Mark> Walker(int color, int head, const std::string& legs, int glyphRow,
                         int glyphColumn, const std::string& glyph) {
  // Each mark gives the column of its first character, so body and legs start one left of the
  // head: head 49 puts "-|-" in columns 48 to 50. Legs must be three characters wide to fill the
  // same columns.
  return {{12, head, "☺", color},
          {13, head - 1, "-|-", color},
          {14, head - 1, legs, color},
          {glyphRow, glyphColumn, glyph, color}};
}

}  // namespace

// Two throwing beats, then one column a beat from head 49 to 33, then a twentieth beat in place.
// Odd columns have the legs "| |" and even ones "/ \", so the walk reaches 33 in mid-stride and
// needs that extra beat to end standing. The glyph stays in column 49 while it turns, peaks in row
// 10 on beat 5 and lies in row 14 from beat 9 on.
TEST(DefaultFinisherRight, ThrowsTheGlyphAndWalksToTheLoserBeatByBeat) {
  TestConsole t;
  RightWinnerScreen(t);
  // Copied after the set-up and before the finisher draws, as the reference for the loser's cells.
  const TextScreen before = t.con.screen;
  DefaultFinisherRight(t.con, kLeftColor, kRightColor, 500, kWalkStep);

  const std::string walk = "| |", stand = "/ \\";
  const std::vector<std::vector<Mark>> beats = {
      {{12, 50, "☺", kRightColor}, {13, 48, "╤-|-", kRightColor}, {14, 49, "/ \\", kRightColor}},
      {{12, 49, "╢☺", kRightColor}, {13, 49, "└|-", kRightColor}, {14, 49, "/ \\", kRightColor}},
      Walker(kRightColor, 49, walk, 11, 49, "╢"),
      Walker(kRightColor, 48, stand, 11, 49, "╧"),
      Walker(kRightColor, 47, walk, 10, 49, "╢"),
      Walker(kRightColor, 46, stand, 11, 49, "╤"),
      Walker(kRightColor, 45, walk, 12, 49, "╟"),
      Walker(kRightColor, 44, stand, 13, 49, "╧"),
      Walker(kRightColor, 43, walk, 14, 49, "╧"),
      Walker(kRightColor, 42, stand, 14, 49, "╧"),
      Walker(kRightColor, 41, walk, 14, 49, "╧"),
      Walker(kRightColor, 40, stand, 14, 49, "╧"),
      Walker(kRightColor, 39, walk, 14, 49, "╧"),
      Walker(kRightColor, 38, stand, 14, 49, "╧"),
      Walker(kRightColor, 37, walk, 14, 49, "╧"),
      Walker(kRightColor, 36, stand, 14, 49, "╧"),
      Walker(kRightColor, 35, walk, 14, 49, "╧"),
      Walker(kRightColor, 34, stand, 14, 49, "╧"),
      Walker(kRightColor, 33, walk, 14, 49, "╧"),
      Walker(kRightColor, 33, stand, 14, 49, "╧"),
  };
  // One frame is expected for each wait, showing the screen as it stood when that wait began.
  const std::vector<TextScreen> frames = t.FramesBeforeWaits();
  // The loop indexes both lists with the same b, so a different length has to end the test here.
  ASSERT_EQ(frames.size(), beats.size());
  for (std::size_t b = 0; b < beats.size(); ++b) {
    SCOPED_TRACE("beat " + std::to_string(b + 1));
    // Columns 32 to 51 hold the whole walk: 51 is the right arm at head 50, 32 the left arm at
    // head 33. The loser's columns, up to 31, follow directly and are compared with the earlier
    // screen instead of with marks.
    ExpectWindow(frames[b], 10, 14, 32, 51, beats[b]);
    for (int row = 10; row <= 14; ++row) {
      for (int column = 20; column <= 31; ++column) {
        EXPECT_EQ(frames[b].At(row, column), before.At(row, column))
            << "the loser's cell (" << row << ", " << column << ") changed";
      }
    }
  }
}

// Nineteen beats, one fewer than on the right: the legs "| |" come twice in a row, at heads 33 and
// 34, which shifts the alternation so that the winner arrives at 47 already standing. The glyph
// peaks in row 10 on beat 4 and reaches the floor on beat 8, in column 31.
TEST(DefaultFinisherLeft, ThrowsTheGlyphAndWalksToTheLoserBeatByBeat) {
  TestConsole t;
  LeftWinnerScreen(t);
  const TextScreen before = t.con.screen;
  DefaultFinisherLeft(t.con, kLeftColor, kRightColor, 500, kWalkStep);

  const std::string walk = "| |", stand = "/ \\";
  const std::vector<std::vector<Mark>> beats = {
      {{12, 30, "☺", kLeftColor}, {13, 29, "-|-╤", kLeftColor}, {14, 29, "/ \\", kLeftColor}},
      {{12, 30, "☺╟", kLeftColor}, {13, 29, "-|┘", kLeftColor}, {14, 29, "/ \\", kLeftColor}},
      Walker(kLeftColor, 31, walk, 11, 31, "╧"),
      Walker(kLeftColor, 32, stand, 10, 31, "╢"),
      Walker(kLeftColor, 33, walk, 11, 31, "╤"),
      Walker(kLeftColor, 34, walk, 12, 31, "╟"),
      Walker(kLeftColor, 35, stand, 13, 31, "╧"),
      Walker(kLeftColor, 36, walk, 14, 31, "╧"),
      Walker(kLeftColor, 37, stand, 14, 31, "╧"),
      Walker(kLeftColor, 38, walk, 14, 31, "╧"),
      Walker(kLeftColor, 39, stand, 14, 31, "╧"),
      Walker(kLeftColor, 40, walk, 14, 31, "╧"),
      Walker(kLeftColor, 41, stand, 14, 31, "╧"),
      Walker(kLeftColor, 42, walk, 14, 31, "╧"),
      Walker(kLeftColor, 43, stand, 14, 31, "╧"),
      Walker(kLeftColor, 44, walk, 14, 31, "╧"),
      Walker(kLeftColor, 45, stand, 14, 31, "╧"),
      Walker(kLeftColor, 46, walk, 14, 31, "╧"),
      Walker(kLeftColor, 47, stand, 14, 31, "╧"),
  };
  const std::vector<TextScreen> frames = t.FramesBeforeWaits();
  ASSERT_EQ(frames.size(), beats.size());
  for (std::size_t b = 0; b < beats.size(); ++b) {
    SCOPED_TRACE("beat " + std::to_string(b + 1));
    // The window runs from the left arm at head 30 (column 29) to the right arm at head 47 (column
    // 48); the loser's cells begin at 49 with the "╢".
    ExpectWindow(frames[b], 10, 14, 29, 48, beats[b]);
    for (int row = 10; row <= 14; ++row) {
      for (int column = 49; column <= 60; ++column) {
        EXPECT_EQ(frames[b].At(row, column), before.At(row, column))
            << "the loser's cell (" << row << ", " << column << ") changed";
      }
    }
  }
}

// The last frame, as the signature moves and the player find it.
TEST(DefaultFinishers, EndWithTheGlyphOnTheFloorAndTheWinnerBesideTheStandingLoser) {
  // Function pointers let both sides share one test body; what differs between them is derived
  // from winnerColumn.
  struct Case {
    const char* name;
    void (*setUp)(TestConsole&);
    void (*finisher)(Console&, int, int, float, float);
    std::vector<std::string> rows10To14;  // columns 26-54
    int winnerColumn;                     // the winner's head
  };
  const std::vector<Case> cases = {
      {"right winner",
       RightWinnerScreen,
       DefaultFinisherRight,
       {"                             ",  //
        "                             ",  //
        "    ☺╟ ☺                     ",  //
        "   -|┘-|-                    ",  //
        "   / \\/ \\              ╧     "},
       33},
      {"left winner",
       LeftWinnerScreen,
       DefaultFinisherLeft,
       {"                             ",  //
        "                             ",  //
        "                     ☺ ╢☺    ",  //
        "                    -|-└|-   ",  //
        "     ╧              / \\/ \\   "},
       47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    c.setUp(t);
    c.finisher(t.con, kLeftColor, kRightColor, 500, kWalkStep);
    const TextScreen& end = t.con.screen;
    for (int row = 10; row <= 14; ++row) {
      // Row 10 is element 0. Reading 29 cells from column 26 ends at column 54, so each expected
      // string must be 29 characters long.
      EXPECT_EQ(TextAt(end, row, 26, 29), c.rows10To14[row - 10]) << "row " << row;
    }
    // The winner has crossed the screen, so a head left of column 40 means the right fighter won:
    // 33 gives the right colour for the winner, a loser at 30 and the glyph at 49.
    const int winnerColor = c.winnerColumn < 40 ? kRightColor : kLeftColor;
    const int loserColor = c.winnerColumn < 40 ? kLeftColor : kRightColor;
    const int loserHead = c.winnerColumn < 40 ? 30 : 50;
    const int glyphColumn = c.winnerColumn < 40 ? 49 : 31;
    EXPECT_EQ(ColorAt(end, 12, c.winnerColumn), winnerColor);
    EXPECT_EQ(ColorAt(end, 14, glyphColumn), winnerColor);
    EXPECT_EQ(ColorAt(end, 12, loserHead), loserColor);
    EXPECT_EQ(t.con.screen.CurrentColor(), winnerColor) << "the winner's colour stays current";
  }
}

// The three steps cover an ordinary wait, a very long one and one below a single tick, since 0.5 /
// 1.2 is about 0.42. Nothing is set up on the screens because only the waits are read.
TEST(DefaultFinishers, WaitAStepOverOnePointTwoEveryBeat) {
  for (const float koStep : {kWalkStep, 10000.0f, 0.5f}) {
    SCOPED_TRACE(koStep);
    // The expected wait uses the same float division as the finishers; dividing by a double 1.2
    // could land on another tick.
    const long perBeat = DelayTicks(koStep / 1.2f);
    TestConsole right;
    DefaultFinisherRight(right.con, kLeftColor, kRightColor, 500, koStep);
    EXPECT_EQ(right.TotalWaitTicks(), 20 * perBeat);
    TestConsole left;
    DefaultFinisherLeft(left.con, kLeftColor, kRightColor, 500, koStep);
    EXPECT_EQ(left.TotalWaitTicks(), 19 * perBeat);
    // With zero ticks a beat only the total is held to zero; whether such waits are recorded at
    // all is left open.
    if (perBeat > 0) {
      EXPECT_EQ(right.WaitTicks(), std::vector<long>(20, perBeat));
      EXPECT_EQ(left.WaitTicks(), std::vector<long>(19, perBeat));
    }
  }
  // The loop takes its expectation from DelayTicks itself, so this fixed number ties the result to
  // a known value.
  EXPECT_EQ(DelayTicks(kWalkStep / 1.2f), 9);
}

// The step is divided in single precision: 60 / 1.2 is 49.99999... there, so
// every beat waits 49 ticks, where a division in double precision would give 50.
TEST(DefaultFinishers, DivideTheStepInSinglePrecision) {
  TestConsole right;
  DefaultFinisherRight(right.con, kLeftColor, kRightColor, 500, 60);
  // Comparing the list checks the count and each wait together: twenty times 49, not merely a sum
  // of 980.
  EXPECT_EQ(right.WaitTicks(), std::vector<long>(20, 49));
  TestConsole left;
  DefaultFinisherLeft(left.con, kLeftColor, kRightColor, 500, 60);
  EXPECT_EQ(left.WaitTicks(), std::vector<long>(19, 49));
}

// Q V's move has the knocked-out fighter perform a default finisher: each one
// draws only with the colour and step it is handed.
TEST(DefaultFinishers, DrawOnlyWithTheirOwnSidesColourAndTheStep) {
  struct Run {
    int leftColor, rightColor;
    float koPause;
  };
  // Flattens a run into strings, one "code/colour" for each cell of each frame, so that two runs
  // can be compared with a plain vector comparison. Columns 29 to 51 span the walks of both sides.
  const auto frames = [](void (*finisher)(Console&, int, int, float, float), Run run) {
    TestConsole t;
    // Every run starts from the same current colour on a console without fighters, so differences
    // can come only from the arguments.
    SetColor(t.con, 9);
    finisher(t.con, run.leftColor, run.rightColor, run.koPause, kWalkStep);
    std::vector<std::string> shown;
    for (const TextScreen& f : t.FramesBeforeWaits()) {
      for (int row = 10; row <= 14; ++row) {
        for (int column = 29; column <= 51; ++column) {
          shown.push_back(std::to_string(f.At(row, column).code) + "/" +
                          std::to_string(f.At(row, column).color));
        }
      }
    }
    // The colour left current is part of the result too, so a finisher that ends in another colour
    // counts as different.
    shown.push_back("current " + std::to_string(t.con.screen.CurrentColor()));
    return shown;
  };
  // The other side's colour and the pause (500 against 7) change together; equal frames show that
  // neither reaches the drawing.
  EXPECT_EQ(frames(DefaultFinisherRight, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherRight, {1, kRightColor, 7}));
  EXPECT_EQ(frames(DefaultFinisherLeft, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherLeft, {kLeftColor, 1, 7}));
  // The counter-check: a change of the winner's own colour must show, or the equalities above
  // would prove nothing.
  EXPECT_NE(frames(DefaultFinisherRight, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherRight, {kLeftColor, 5, 500}));
  EXPECT_NE(frames(DefaultFinisherLeft, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherLeft, {5, kRightColor, 500}));
}
