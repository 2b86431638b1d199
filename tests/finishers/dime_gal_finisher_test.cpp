// Dime Gal's heart on either side: the item laid down, "I♥U", the burst that
// leaves only the item, and the loser sinking down in tears.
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
  std::vector<Frame> frames;  // rows 11-14, columns 24-56
  std::vector<Mark> end;
};

// Right-winner pass: Dime Gal on the right, the loser standing on the left.
const int W_R = kRightColor, L_R = kLeftColor;
const std::vector<Mark> kRightItemLaid = {
    {12, 50, "☺", W_R}, {13, 49, "-|-", W_R}, {14, 47, "╧ / \\", W_R}};
const std::vector<Mark> kRightItem = {{14, 47, "╧", W_R}};

// Left-winner pass: Dime Gal on the left, the loser standing on the right.
const int W_L = kLeftColor, L_L = kRightColor;
const std::vector<Mark> kLeftItemLaid = {
    {12, 30, "☺", W_L}, {13, 29, "-|-", W_L}, {14, 29, "/ \\ ╧", W_L}};
const std::vector<Mark> kLeftItem = {{14, 33, "╧", W_L}};

const std::vector<Case> kCases = {
    {"right winner",
     RightWinnerScreen,
     DimeGalFinisherRight,
     {
         // Both fighters stand again; the attack pose's "╤" in column 48 stays.
         {0,
          Joined(kLeftLoser, {{12, 49, "╢☺", W_R}, {13, 48, "╤└|-", W_R}, {14, 49, "/ \\", W_R}})},
         {1,
          Joined(kLeftLoser, {{12, 49, "╢☺", W_R}, {13, 48, "╤└|-", W_R}, {14, 49, "/ \\", W_R}})},
         {2,
          Joined(kLeftLoser, {{12, 50, "☺", W_R}, {13, 48, "╤-|-", W_R}, {14, 49, "/ \\", W_R}})},
         {3,
          Joined(kLeftLoser, {{12, 50, "☺", W_R}, {13, 49, "┌|-", W_R}, {14, 48, "╟/ \\", W_R}})},
         {4, Joined(kLeftLoser, kRightItemLaid)},
         {5, Joined(kLeftLoser, Joined(kRightItemLaid, {{11, 49, "I♥U", W_R}}))},
         {6, Joined(kLeftLoser, Joined(kRightItemLaid, {{11, 27, "You do?", L_R}}))},
         {7, Joined(kLeftLoser, Joined(kRightItemLaid, {{11, 49, "No!", W_R}}))},
         {8, Joined(kLeftLoser, {{11, 49, "No!", W_R},
                                 {12, 49, "\\|/", W_R},
                                 {13, 49, "-*-", W_R},
                                 {14, 47, "╧ /|\\", W_R}})},
         {9, Joined(kLeftLoser,
                    {{11, 48, "\\ | /", W_R}, {13, 48, "-   -", W_R}, {14, 47, "╧", W_R}})},
         {10, Joined(kLeftLoser, kRightItem)},
         {11,
          Joined(kRightItem, {{12, 30, "☺", L_R}, {13, 29, "-|-╟", L_R}, {14, 29, "/ \\", L_R}})},
         {12, Joined(kRightItem, {{13, 29, "/☺\\", L_R}, {14, 29, "/|\\╟", L_R}})},
     },
     Joined(
         kRightItem,
         {{12, 25, "My eyes are dripping!", L_R}, {13, 29, "/☺\\", L_R}, {14, 29, "/|\\╟", L_R}})},
    {"left winner",
     LeftWinnerScreen,
     DimeGalFinisherLeft,
     {
         // Both fighters stand again; the attack pose's "╤" in column 32 stays.
         {0,
          Joined(kRightLoser, {{12, 30, "☺╟", W_L}, {13, 29, "-|┘╤", W_L}, {14, 29, "/ \\", W_L}})},
         {2,
          Joined(kRightLoser, {{12, 30, "☺", W_L}, {13, 29, "-|-╤", W_L}, {14, 29, "/ \\", W_L}})},
         {3,
          Joined(kRightLoser, {{12, 30, "☺", W_L}, {13, 29, "-|┐", W_L}, {14, 29, "/ \\╢", W_L}})},
         {4, Joined(kRightLoser, kLeftItemLaid)},
         {5, Joined(kRightLoser, Joined(kLeftItemLaid, {{11, 29, "I♥U", W_L}}))},
         {6, Joined(kRightLoser, Joined(kLeftItemLaid, {{11, 47, "You do?", L_L}}))},
         {7, Joined(kRightLoser, Joined(kLeftItemLaid, {{11, 29, "No!", W_L}}))},
         {8, Joined(kRightLoser, {{11, 29, "No!", W_L},
                                  {12, 29, "\\|/", W_L},
                                  {13, 29, "-*-", W_L},
                                  {14, 29, "/|\\ ╧", W_L}})},
         {9, Joined(kRightLoser,
                    {{11, 28, "\\ | /", W_L}, {13, 28, "-   -", W_L}, {14, 33, "╧", W_L}})},
         {10, Joined(kRightLoser, kLeftItem)},
         {11,
          Joined(kLeftItem, {{12, 50, "☺", L_L}, {13, 48, "╢-|-", L_L}, {14, 49, "/ \\", L_L}})},
         {12, Joined(kLeftItem, {{13, 49, "/☺\\", L_L}, {14, 48, "╢/|\\", L_L}})},
     },
     Joined(
         kLeftItem,
         {{12, 35, "My eyes are dripping!", L_L}, {13, 49, "/☺\\", L_L}, {14, 48, "╢/|\\", L_L}})},
};

TEST(DimeGalFinisher, EndsWithOnlyTheItemLeftOfTheWinnerAndTheLoserInTears) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    const TextScreen before = PlayMove(t, c.setUp, c.move);
    ExpectSky(t.con.screen, before, c.end);
  }
}

TEST(DimeGalFinisher, PlaysBeatByBeat) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    PlayMove(t, c.setUp, c.move);
    const std::vector<TextScreen> frames = t.FramesBeforeWaits();
    ASSERT_EQ(frames.size(), 14u);
    for (const Frame& f : c.frames) {
      SCOPED_TRACE("frame " + std::to_string(f.index));
      ExpectWindow(frames[f.index], 11, 14, 24, 56, f.marks);
    }
  }
}

TEST(DimeGalFinisher, PacesTheSameOnBothSides) {
  const std::vector<long> waits = {kStep,  kStep, kStep, kStep,  kPause, kPause, kPause,
                                   kPause, kStep, kStep, kPause, kStep,  kStep,  2 * kPause};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    PlayMove(t, c.setUp, c.move);
    EXPECT_EQ(t.WaitTicks(), waits);
  }
}

}  // namespace
