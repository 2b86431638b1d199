// The default finishers, beat by beat: the thrown glyph's flight, the winner's
// walk, the loser left standing, the colour and the pacing.
#include "finishers/default_finishers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/delay.h"
#include "support/match_screens.h"
#include "support/test_console.h"

namespace {

constexpr int kLeftColor = 4;
constexpr int kRightColor = 13;
constexpr float kKoStep = 11;  // 11 / 1.2 = 9.17: nine ticks a beat

// The match screen as the right fighter's winning hit leaves it: the left
// fighter standing, the right one in its attack pose.
void RightJustHit(TestConsole& t) {
  DrawScreenAfterWinningHit(t.con, Winner::kRight, kLeftColor, kRightColor, DeadLabel::kWithout);
  SetColor(t.con, 7);
}

// The match screen as the left fighter's winning hit leaves it.
void LeftJustHit(TestConsole& t) {
  DrawScreenAfterWinningHit(t.con, Winner::kLeft, kLeftColor, kRightColor, DeadLabel::kWithout);
  SetColor(t.con, 7);
}

struct Mark {
  int row;
  int column;
  std::string_view text;  // as the player sees it
};

// What rows 10-14, columns first..last should hold: blanks except the marks.
std::vector<std::string> Area(int first, int last, const std::vector<Mark>& marks) {
  std::vector<std::string> rows(5, std::string(last - first + 1, ' '));
  for (const Mark& m : marks) {
    const std::string cp437 = Utf8ToCp437(m.text).value();
    rows[m.row - 10].replace(m.column - first, cp437.size(), cp437);
  }
  return rows;
}

void ExpectArea(const TextScreen& screen, int first, int last, const std::vector<Mark>& marks,
                int color) {
  const std::vector<std::string> expected = Area(first, last, marks);
  for (int row = 10; row <= 14; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(TextAt(screen, row, first, last - first + 1), Cp437ToUtf8(expected[row - 10]));
    for (int column = first; column <= last; ++column) {
      if (screen.At(row, column).code != ' ') {
        EXPECT_EQ(ColorAt(screen, row, column), color) << "column " << column;
      }
    }
  }
}

// A walking winner: head at `head`, body and legs in the columns either side, and
// the thrown glyph wherever it is in its flight.
std::vector<Mark> Walker(int head, std::string_view legs, int glyphRow, int glyphColumn,
                         std::string_view glyph) {
  return {
      {12, head, "☺"}, {13, head - 1, "-|-"}, {14, head - 1, legs}, {glyphRow, glyphColumn, glyph}};
}

}  // namespace

TEST(DefaultFinisherRight, ThrowsTheGlyphAndWalksToTheLoserBeatByBeat) {
  TestConsole t;
  RightJustHit(t);
  const TextScreen before = t.con.screen;
  DefaultFinisherRight(t.con, kLeftColor, kRightColor, 500, kKoStep);

  const std::string_view walk = "| |", stand = "/ \\";
  const std::vector<std::vector<Mark>> beats = {
      {{12, 50, "☺"}, {13, 48, "╤-|-"}, {14, 49, "/ \\"}},
      {{12, 49, "╢☺"}, {13, 49, "└|-"}, {14, 49, "/ \\"}},
      Walker(49, walk, 11, 49, "╢"),
      Walker(48, stand, 11, 49, "╧"),
      Walker(47, walk, 10, 49, "╢"),
      Walker(46, stand, 11, 49, "╤"),
      Walker(45, walk, 12, 49, "╟"),
      Walker(44, stand, 13, 49, "╧"),
      Walker(43, walk, 14, 49, "╧"),
      Walker(42, stand, 14, 49, "╧"),
      Walker(41, walk, 14, 49, "╧"),
      Walker(40, stand, 14, 49, "╧"),
      Walker(39, walk, 14, 49, "╧"),
      Walker(38, stand, 14, 49, "╧"),
      Walker(37, walk, 14, 49, "╧"),
      Walker(36, stand, 14, 49, "╧"),
      Walker(35, walk, 14, 49, "╧"),
      Walker(34, stand, 14, 49, "╧"),
      Walker(33, walk, 14, 49, "╧"),
      Walker(33, stand, 14, 49, "╧"),
  };
  const std::vector<TextScreen> frames = t.FramesBeforeWaits();
  ASSERT_EQ(frames.size(), beats.size());
  for (std::size_t b = 0; b < beats.size(); ++b) {
    SCOPED_TRACE("beat " + std::to_string(b + 1));
    ExpectArea(frames[b], 32, 51, beats[b], kRightColor);
    for (int row = 10; row <= 14; ++row) {
      for (int column = 20; column <= 31; ++column) {
        EXPECT_EQ(frames[b].At(row, column), before.At(row, column))
            << "the loser's cell (" << row << ", " << column << ") changed";
      }
    }
  }
}

TEST(DefaultFinisherLeft, ThrowsTheGlyphAndWalksToTheLoserBeatByBeat) {
  TestConsole t;
  LeftJustHit(t);
  const TextScreen before = t.con.screen;
  DefaultFinisherLeft(t.con, kLeftColor, kRightColor, 500, kKoStep);

  const std::string_view walk = "| |", stand = "/ \\";
  const std::vector<std::vector<Mark>> beats = {
      {{12, 30, "☺"}, {13, 29, "-|-╤"}, {14, 29, "/ \\"}},
      {{12, 30, "☺╟"}, {13, 29, "-|┘"}, {14, 29, "/ \\"}},
      Walker(31, walk, 11, 31, "╧"),
      Walker(32, stand, 10, 31, "╢"),
      Walker(33, walk, 11, 31, "╤"),
      Walker(34, walk, 12, 31, "╟"),
      Walker(35, stand, 13, 31, "╧"),
      Walker(36, walk, 14, 31, "╧"),
      Walker(37, stand, 14, 31, "╧"),
      Walker(38, walk, 14, 31, "╧"),
      Walker(39, stand, 14, 31, "╧"),
      Walker(40, walk, 14, 31, "╧"),
      Walker(41, stand, 14, 31, "╧"),
      Walker(42, walk, 14, 31, "╧"),
      Walker(43, stand, 14, 31, "╧"),
      Walker(44, walk, 14, 31, "╧"),
      Walker(45, stand, 14, 31, "╧"),
      Walker(46, walk, 14, 31, "╧"),
      Walker(47, stand, 14, 31, "╧"),
  };
  const std::vector<TextScreen> frames = t.FramesBeforeWaits();
  ASSERT_EQ(frames.size(), beats.size());
  for (std::size_t b = 0; b < beats.size(); ++b) {
    SCOPED_TRACE("beat " + std::to_string(b + 1));
    ExpectArea(frames[b], 29, 48, beats[b], kLeftColor);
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
  struct Case {
    const char* name;
    void (*setUp)(TestConsole&);
    void (*finisher)(Console&, int, int, float, float);
    std::vector<std::string> rows10To14;  // columns 26-54
    int winnerColumn;                     // the winner's head
  };
  const std::vector<Case> cases = {
      {"right winner",
       RightJustHit,
       DefaultFinisherRight,
       {"                             ",  //
        "                             ",  //
        "    ☺╟ ☺                     ",  //
        "   -|┘-|-                    ",  //
        "   / \\/ \\              ╧     "},
       33},
      {"left winner",
       LeftJustHit,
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
    c.finisher(t.con, kLeftColor, kRightColor, 500, kKoStep);
    const TextScreen& end = t.con.screen;
    for (int row = 10; row <= 14; ++row) {
      EXPECT_EQ(TextAt(end, row, 26, 29), c.rows10To14[row - 10]) << "row " << row;
    }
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

TEST(DefaultFinishers, WaitAStepOverOnePointTwoEveryBeat) {
  for (const float koStep : {kKoStep, 10000.0f, 0.5f}) {
    SCOPED_TRACE(koStep);
    const long perBeat = DelayTicks(koStep / 1.2f);
    TestConsole right;
    DefaultFinisherRight(right.con, kLeftColor, kRightColor, 500, koStep);
    EXPECT_EQ(right.TotalWaitTicks(), 20 * perBeat);
    TestConsole left;
    DefaultFinisherLeft(left.con, kLeftColor, kRightColor, 500, koStep);
    EXPECT_EQ(left.TotalWaitTicks(), 19 * perBeat);
    if (perBeat > 0) {
      EXPECT_EQ(right.WaitTicks(), std::vector<long>(20, perBeat));
      EXPECT_EQ(left.WaitTicks(), std::vector<long>(19, perBeat));
    }
  }
  EXPECT_EQ(DelayTicks(kKoStep / 1.2f), 9);
}

// Q V's move has the knocked-out fighter perform a default finisher: each one
// draws only with the colour and step it is handed.
TEST(DefaultFinishers, DrawOnlyWithTheirOwnSidesColourAndTheStep) {
  struct Run {
    int leftColor, rightColor;
    float koPause;
  };
  const auto frames = [](void (*finisher)(Console&, int, int, float, float), Run run) {
    TestConsole t;
    SetColor(t.con, 9);
    finisher(t.con, run.leftColor, run.rightColor, run.koPause, kKoStep);
    std::vector<std::string> shown;
    for (const TextScreen& f : t.FramesBeforeWaits()) {
      for (int row = 10; row <= 14; ++row) {
        for (int column = 29; column <= 51; ++column) {
          shown.push_back(std::to_string(f.At(row, column).code) + "/" +
                          std::to_string(f.At(row, column).color));
        }
      }
    }
    shown.push_back("current " + std::to_string(t.con.screen.CurrentColor()));
    return shown;
  };
  EXPECT_EQ(frames(DefaultFinisherRight, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherRight, {1, kRightColor, 7}));
  EXPECT_EQ(frames(DefaultFinisherLeft, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherLeft, {kLeftColor, 1, 7}));
  EXPECT_NE(frames(DefaultFinisherRight, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherRight, {kLeftColor, 5, 500}));
  EXPECT_NE(frames(DefaultFinisherLeft, {kLeftColor, kRightColor, 500}),
            frames(DefaultFinisherLeft, {5, kRightColor, 500}));
}
