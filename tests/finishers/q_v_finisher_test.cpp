// Q V's look-alikes on either side: the growing group around Q V's own spot,
// the dialogue, the group gone for good, and the knocked-out fighter's walk-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

struct Frame {
  int index;  // in the frames before waits
  std::vector<Mark> marks;
};

struct Case {
  std::string name;
  void (*setUp)(TestConsole&);
  Move move;
  int winner;
  int walkBeats;              // of the loser's own side's default finisher
  std::vector<Frame> frames;  // rows 11-14, columns 24-58
  std::vector<Mark> end;
};

// Right-winner pass: Q V on the right, the loser on the left.
const std::vector<Mark> kRightGroup = {{12, 42, "☺   ☺   ☺   ☺", kRightColor},
                                       {13, 41, "-∞- -∞- -|- -∞-", kRightColor},
                                       {14, 41, "/ \\ / \\ / \\ / \\", kRightColor}};

// Left-winner pass: Q V on the left, the loser on the right.
const std::vector<Mark> kLeftGroup = {{12, 26, "☺   ☺   ☺   ☺", kLeftColor},
                                      {13, 25, "-∞- -|- -∞- -∞-", kLeftColor},
                                      {14, 25, "/ \\ / \\ / \\ / \\", kLeftColor}};

const std::vector<Case> kCases = {
    {"right winner",
     RightWinnerScreen,
     QVFinisherRight,
     kRightColor,
     19,
     {
         // Q V stands up; the attack pose's "╤" in column 48 is left over.
         {0, Joined(kLeftLoser, {{11, 35, "Look at all my buddies!", kRightColor},
                                 {12, 50, "☺", kRightColor},
                                 {13, 48, "╤-|-", kRightColor},
                                 {14, 49, "/ \\", kRightColor}})},
         {1, Joined(kLeftLoser, {{11, 35, "Look at all my buddies!", kRightColor},
                                 {12, 46, "☺   ☺   ☺", kRightColor},
                                 {13, 45, "-∞- -|- -∞-", kRightColor},
                                 {14, 45, "/ \\ / \\ / \\", kRightColor}})},
         {2, Joined(kLeftLoser,
                    Joined(kRightGroup, {{11, 35, "Look at all my buddies!", kRightColor}}))},
         {3, Joined(kLeftLoser, Joined(kRightGroup, {{11, 24, "I want one!", kLeftColor}}))},
         {4, Joined(kLeftLoser,
                    Joined(kRightGroup, {{11, 35, "Nope, I am just huge!", kRightColor}}))},
         // The group is gone and the loser throws its glyph: the walk-up has begun.
         {5,
          {{12, 30, "☺", kLeftColor}, {13, 29, "-|-╤", kLeftColor}, {14, 29, "/ \\", kLeftColor}}},
     },
     {{11, 38, "Where did they go?", kLeftColor},
      {12, 47, "☺", kLeftColor},
      {13, 46, "-|-", kLeftColor},
      {14, 31, "╧", kLeftColor},
      {14, 46, "/ \\", kLeftColor}}},
    {"left winner",
     LeftWinnerScreen,
     QVFinisherLeft,
     kLeftColor,
     20,
     {
         // Q V stands up; the attack pose's "╤" in column 32 is left over.
         {0, Joined(kRightLoser, {{11, 25, "Look at all my buddies!", kLeftColor},
                                  {12, 30, "☺", kLeftColor},
                                  {13, 29, "-|-╤", kLeftColor},
                                  {14, 29, "/ \\", kLeftColor}})},
         {1, Joined(kRightLoser, {{11, 25, "Look at all my buddies!", kLeftColor},
                                  {12, 26, "☺   ☺   ☺", kLeftColor},
                                  {13, 25, "-∞- -|- -∞-", kLeftColor},
                                  {14, 25, "/ \\ / \\ / \\", kLeftColor}})},
         {2, Joined(kRightLoser,
                    Joined(kLeftGroup, {{11, 25, "Look at all my buddies!", kLeftColor}}))},
         {3, Joined(kRightLoser, Joined(kLeftGroup, {{11, 44, "I want one!", kRightColor}}))},
         {4,
          Joined(kRightLoser, Joined(kLeftGroup, {{11, 25, "Nope, I am just huge!", kLeftColor}}))},
         {5,
          {{12, 50, "☺", kRightColor},
           {13, 48, "╤-|-", kRightColor},
           {14, 49, "/ \\", kRightColor}}},
     },
     {{11, 30, "Where did they go?", kRightColor},
      {12, 33, "☺", kRightColor},
      {13, 32, "-|-", kRightColor},
      {14, 32, "/ \\", kRightColor},
      {14, 49, "╧", kRightColor}}},
};

TEST(QVFinisher, EndsWithTheLoserAloneWonderingWhereTheyWent) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    const TextScreen before = PlayMove(t, c.setUp, c.move);
    ExpectSky(t.con.screen, before, c.end);
  }
}

TEST(QVFinisher, TheGroupGrowsAroundQVsSpotAndVanishes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    PlayMove(t, c.setUp, c.move);
    const std::vector<TextScreen> frames = t.FramesBeforeWaits();
    ASSERT_EQ(frames.size(), 5u + c.walkBeats + 1u);
    for (const Frame& f : c.frames) {
      SCOPED_TRACE("frame " + std::to_string(f.index));
      ExpectWindow(frames[f.index], 11, 14, 24, 58, f.marks);
    }
    // Once the group has gone nothing of Q V comes back.
    for (std::size_t i = 5; i < frames.size(); ++i) {
      for (int row = 1; row <= 14; ++row) {
        for (int column = 1; column <= 80; ++column) {
          if (frames[i].At(row, column).code == ' ') continue;
          EXPECT_NE(ColorAt(frames[i], row, column), c.winner)
              << "frame " << i << " row " << row << " column " << column;
        }
      }
    }
  }
}

TEST(QVFinisher, TheLosersWalkUpIsPacedLikeAnyWinnersAndTheLastLineHeld) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    PlayMove(t, c.setUp, c.move);
    std::vector<long> waits = {kStep, kStep, kPause, kPause, kPause};
    AppendWaits(waits, c.walkBeats, kDefaultStep);
    waits.push_back(kPause);
    EXPECT_EQ(t.WaitTicks(), waits);
  }
}

}  // namespace
