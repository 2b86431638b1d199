// Moon Grast's cat on either side: the walk-up of the winner's side, the cat
// beside the loser, the loser's line, and the pacing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

struct Case {
  std::string name;
  void (*setUp)(TestConsole&);
  Move move;
  int walkBeats;  // beats of the winner's side's default finisher
  std::vector<Mark> end;
};

const std::vector<Case> kCases = {
    {"right winner",
     RightWinnerScreen,
     MoonGrastFinisherRight,
     20,
     {{11, 28, "Your a kitty?", kLeftColor},
      {12, 30, "☺╟", kLeftColor},
      {12, 32, "m", kRightColor},
      {13, 29, "-|┘", kLeftColor},
      {13, 32, "O__/", kRightColor},
      {14, 29, "/ \\", kLeftColor},
      {14, 32, "/\\/\\", kRightColor},
      {14, 49, "╧", kRightColor}}},
    {"left winner",
     LeftWinnerScreen,
     MoonGrastFinisherLeft,
     19,
     {{11, 43, "Your a kitty?", kRightColor},
      {12, 48, "m", kLeftColor},
      {12, 49, "╢☺", kRightColor},
      {13, 45, "\\__O", kLeftColor},
      {13, 49, "└|-", kRightColor},
      {14, 31, "╧", kLeftColor},
      {14, 45, "/\\/\\", kLeftColor},
      {14, 49, "/ \\", kRightColor}}},
};

TEST(MoonGrastFinisher, EndsWithTheCatBesideTheLoserAndTheLoserWondering) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    const TextScreen before = PlayMove(t, c.setUp, c.move);
    ExpectSky(t.con.screen, before, c.end);
  }
}

TEST(MoonGrastFinisher, WalksUpFirstThenTurnsIntoTheCatThenTheLoserSpeaks) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    PlayMove(t, c.setUp, c.move);

    std::vector<long> waits;
    AppendWaits(waits, c.walkBeats, kDefaultStep);  // the walk-up
    waits.push_back(kDefaultStep);                  // the cat
    waits.push_back(2 * kPause);                    // "Your a kitty?"
    EXPECT_EQ(t.WaitTicks(), waits);

    // The walk-up ends beside the loser with nothing of the cat yet.
    const std::vector<TextScreen> frames = t.FramesBeforeWaits();
    ASSERT_EQ(frames.size(), waits.size());
    const TextScreen& walked = frames[c.walkBeats - 1];
    const TextScreen& cat = frames[c.walkBeats];
    if (c.move == MoonGrastFinisherRight) {
      EXPECT_EQ(TextAt(walked, 12, 32, 4), " ☺  ");
      EXPECT_EQ(TextAt(walked, 13, 32, 4), "-|- ");
      EXPECT_EQ(TextAt(cat, 12, 32, 4), "m   ");
      EXPECT_EQ(TextAt(cat, 13, 32, 4), "O__/");
    } else {
      EXPECT_EQ(TextAt(walked, 12, 45, 4), "  ☺ ");
      EXPECT_EQ(TextAt(walked, 13, 45, 4), " -|-");
      EXPECT_EQ(TextAt(cat, 12, 45, 4), "   m");
      EXPECT_EQ(TextAt(cat, 13, 45, 4), "\\__O");
    }
    EXPECT_EQ(RowText(cat, 11), std::string(80, ' '));
  }
}

TEST(MoonGrastFinisher, HandsAFractionalStepToTheWaitsUnrounded) {
  // 10003 / 1.2 is 8335.83: each walking beat and the cat wait 8335 ticks.
  TestConsole t;
  RightWinnerScreen(t);
  MoonGrastFinisherRight(t.con, kLeftColor, kRightColor, kKoPause, 10003);
  std::vector<long> waits(21, 8335);
  waits.push_back(2 * kPause);
  EXPECT_EQ(t.WaitTicks(), waits);
}

TEST(MoonGrastFinisher, DividesTheCatsStepInSinglePrecision) {
  // 60 / 1.2 is 49.99999... in single precision: the walk-up and the cat wait
  // 49 ticks a beat on both sides, not the 50 of a division in double precision.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    c.setUp(t);
    c.move(t.con, kLeftColor, kRightColor, kKoPause, 60);
    std::vector<long> waits(c.walkBeats + 1, 49);
    waits.push_back(2 * kPause);
    EXPECT_EQ(t.WaitTicks(), waits);
  }
}

}  // namespace
