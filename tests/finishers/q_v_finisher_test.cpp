// Q V's look-alikes on either side: the growing group around Q V's own spot,
// the dialogue, the group gone for good, and the knocked-out fighter's walk-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishers/knockout_end_screen.h"
#include "finishers/signature_finishers.h"

namespace {
using namespace knockout_screen;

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
const int W_R = kRightColor, L_R = kLeftColor;
const std::vector<Mark> kRightGroup = {{12, 42, "☺   ☺   ☺   ☺", W_R},
                                       {13, 41, "-∞- -∞- -|- -∞-", W_R},
                                       {14, 41, "/ \\ / \\ / \\ / \\", W_R}};

// Left-winner pass: Q V on the left, the loser on the right.
const int W_L = kLeftColor, L_L = kRightColor;
const std::vector<Mark> kLeftGroup = {{12, 26, "☺   ☺   ☺   ☺", W_L},
                                      {13, 25, "-∞- -|- -∞- -∞-", W_L},
                                      {14, 25, "/ \\ / \\ / \\ / \\", W_L}};

const std::vector<Case> kCases = {
    {"right winner",
     RightWinnerScreen,
     QVFinisherRight,
     W_R,
     19,
     {
         // Q V stands up; the attack pose's "╤" in column 48 is left over.
         {0, Joined(kLeftLoser, {{11, 35, "Look at all my buddies!", W_R},
                                 {12, 50, "☺", W_R},
                                 {13, 48, "╤-|-", W_R},
                                 {14, 49, "/ \\", W_R}})},
         {1, Joined(kLeftLoser, {{11, 35, "Look at all my buddies!", W_R},
                                 {12, 46, "☺   ☺   ☺", W_R},
                                 {13, 45, "-∞- -|- -∞-", W_R},
                                 {14, 45, "/ \\ / \\ / \\", W_R}})},
         {2, Joined(kLeftLoser, Joined(kRightGroup, {{11, 35, "Look at all my buddies!", W_R}}))},
         {3, Joined(kLeftLoser, Joined(kRightGroup, {{11, 24, "I want one!", L_R}}))},
         {4, Joined(kLeftLoser, Joined(kRightGroup, {{11, 35, "Nope, I am just huge!", W_R}}))},
         // The group is gone and the loser throws its glyph: the walk-up has begun.
         {5, {{12, 30, "☺", L_R}, {13, 29, "-|-╤", L_R}, {14, 29, "/ \\", L_R}}},
     },
     {{11, 38, "Where did they go?", L_R},
      {12, 47, "☺", L_R},
      {13, 46, "-|-", L_R},
      {14, 31, "╧", L_R},
      {14, 46, "/ \\", L_R}}},
    {"left winner",
     LeftWinnerScreen,
     QVFinisherLeft,
     W_L,
     20,
     {
         // Q V stands up; the attack pose's "╤" in column 32 is left over.
         {0, Joined(kRightLoser, {{11, 25, "Look at all my buddies!", W_L},
                                  {12, 30, "☺", W_L},
                                  {13, 29, "-|-╤", W_L},
                                  {14, 29, "/ \\", W_L}})},
         {1, Joined(kRightLoser, {{11, 25, "Look at all my buddies!", W_L},
                                  {12, 26, "☺   ☺   ☺", W_L},
                                  {13, 25, "-∞- -|- -∞-", W_L},
                                  {14, 25, "/ \\ / \\ / \\", W_L}})},
         {2, Joined(kRightLoser, Joined(kLeftGroup, {{11, 25, "Look at all my buddies!", W_L}}))},
         {3, Joined(kRightLoser, Joined(kLeftGroup, {{11, 44, "I want one!", L_L}}))},
         {4, Joined(kRightLoser, Joined(kLeftGroup, {{11, 25, "Nope, I am just huge!", W_L}}))},
         {5, {{12, 50, "☺", L_L}, {13, 48, "╤-|-", L_L}, {14, 49, "/ \\", L_L}}},
     },
     {{11, 30, "Where did they go?", L_L},
      {12, 33, "☺", L_L},
      {13, 32, "-|-", L_L},
      {14, 32, "/ \\", L_L},
      {14, 49, "╧", L_L}}},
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
