// Dime Gal's heart on either side: the item laid down, "I♥U", the burst that
// leaves only the item, and the loser sinking down in tears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

// Entries name their frame by index, so a list may leave frames out: the left winner's has none
// for frame 1. Frames without an entry are not compared.
struct Frame {
  int index;  // in the frames before waits
  std::vector<Mark> marks;
};

// One side of the move. The frames cover the screen before waits, while end is the screen after
// the last wait, so the two are checked by separate tests.
struct Case {
  std::string name;
  void (*setUp)(TestConsole&);
  Move move;
  std::vector<Frame> frames;  // rows 11-14, columns 24-56
  std::vector<Mark> end;
};

// Right-winner pass: Dime Gal on the right, the loser standing on the left.
const std::vector<Mark> kRightItemLaid = {
    {12, 50, "☺", kRightColor}, {13, 49, "-|-", kRightColor}, {14, 47, "╧ / \\", kRightColor}};
// The same cell as the "╧" at the start of the row 14 mark above, on its own for the frames after
// the burst. The two must move together if the item is laid elsewhere.
const std::vector<Mark> kRightItem = {{14, 47, "╧", kRightColor}};

// Left-winner pass: Dime Gal on the left, the loser standing on the right.
const std::vector<Mark> kLeftItemLaid = {
    {12, 30, "☺", kLeftColor}, {13, 29, "-|-", kLeftColor}, {14, 29, "/ \\ ╧", kLeftColor}};
const std::vector<Mark> kLeftItem = {{14, 33, "╧", kLeftColor}};

// Must stay below the item lists, which are read while this table is built: objects at namespace
// scope in one file are initialized from top to bottom. In the burst, frame 8 replaces the
// winner's figure while "No!" still stands, and frame 9 spreads to five columns, wiping the word
// and leaving row 12 empty. From frame 11 on the loser's marks are written out, because the loser
// now holds the item's glyph at its side and then sinks by one row.
const std::vector<Case> kCases = {
    {"right winner",
     RightWinnerScreen,
     DimeGalFinisherRight,
     {
         // Both fighters stand again; the attack pose's "╤" in column 48 stays.
         {0, Joined(kLeftLoser, {{12, 49, "╢☺", kRightColor},
                                 {13, 48, "╤└|-", kRightColor},
                                 {14, 49, "/ \\", kRightColor}})},
         {1, Joined(kLeftLoser, {{12, 49, "╢☺", kRightColor},
                                 {13, 48, "╤└|-", kRightColor},
                                 {14, 49, "/ \\", kRightColor}})},
         {2, Joined(kLeftLoser, {{12, 50, "☺", kRightColor},
                                 {13, 48, "╤-|-", kRightColor},
                                 {14, 49, "/ \\", kRightColor}})},
         {3, Joined(kLeftLoser, {{12, 50, "☺", kRightColor},
                                 {13, 49, "┌|-", kRightColor},
                                 {14, 48, "╟/ \\", kRightColor}})},
         {4, Joined(kLeftLoser, kRightItemLaid)},
         {5, Joined(kLeftLoser, Joined(kRightItemLaid, {{11, 49, "I♥U", kRightColor}}))},
         {6, Joined(kLeftLoser, Joined(kRightItemLaid, {{11, 27, "You do?", kLeftColor}}))},
         {7, Joined(kLeftLoser, Joined(kRightItemLaid, {{11, 49, "No!", kRightColor}}))},
         {8, Joined(kLeftLoser, {{11, 49, "No!", kRightColor},
                                 {12, 49, "\\|/", kRightColor},
                                 {13, 49, "-*-", kRightColor},
                                 {14, 47, "╧ /|\\", kRightColor}})},
         {9, Joined(kLeftLoser, {{11, 48, "\\ | /", kRightColor},
                                 {13, 48, "-   -", kRightColor},
                                 {14, 47, "╧", kRightColor}})},
         {10, Joined(kLeftLoser, kRightItem)},
         {11, Joined(kRightItem, {{12, 30, "☺", kLeftColor},
                                  {13, 29, "-|-╟", kLeftColor},
                                  {14, 29, "/ \\", kLeftColor}})},
         {12, Joined(kRightItem, {{13, 29, "/☺\\", kLeftColor}, {14, 29, "/|\\╟", kLeftColor}})},
     },
     Joined(kRightItem, {{12, 25, "My eyes are dripping!", kLeftColor},
                         {13, 29, "/☺\\", kLeftColor},
                         {14, 29, "/|\\╟", kLeftColor}})},
    {"left winner",
     LeftWinnerScreen,
     DimeGalFinisherLeft,
     {
         // Both fighters stand again; the attack pose's "╤" in column 32 stays.
         {0, Joined(kRightLoser, {{12, 30, "☺╟", kLeftColor},
                                  {13, 29, "-|┘╤", kLeftColor},
                                  {14, 29, "/ \\", kLeftColor}})},
         {2, Joined(kRightLoser, {{12, 30, "☺", kLeftColor},
                                  {13, 29, "-|-╤", kLeftColor},
                                  {14, 29, "/ \\", kLeftColor}})},
         {3, Joined(kRightLoser, {{12, 30, "☺", kLeftColor},
                                  {13, 29, "-|┐", kLeftColor},
                                  {14, 29, "/ \\╢", kLeftColor}})},
         {4, Joined(kRightLoser, kLeftItemLaid)},
         {5, Joined(kRightLoser, Joined(kLeftItemLaid, {{11, 29, "I♥U", kLeftColor}}))},
         {6, Joined(kRightLoser, Joined(kLeftItemLaid, {{11, 47, "You do?", kRightColor}}))},
         {7, Joined(kRightLoser, Joined(kLeftItemLaid, {{11, 29, "No!", kLeftColor}}))},
         {8, Joined(kRightLoser, {{11, 29, "No!", kLeftColor},
                                  {12, 29, "\\|/", kLeftColor},
                                  {13, 29, "-*-", kLeftColor},
                                  {14, 29, "/|\\ ╧", kLeftColor}})},
         {9, Joined(kRightLoser, {{11, 28, "\\ | /", kLeftColor},
                                  {13, 28, "-   -", kLeftColor},
                                  {14, 33, "╧", kLeftColor}})},
         {10, Joined(kRightLoser, kLeftItem)},
         {11, Joined(kLeftItem, {{12, 50, "☺", kRightColor},
                                 {13, 48, "╢-|-", kRightColor},
                                 {14, 49, "/ \\", kRightColor}})},
         {12, Joined(kLeftItem, {{13, 49, "/☺\\", kRightColor}, {14, 48, "╢/|\\", kRightColor}})},
     },
     Joined(kLeftItem, {{12, 35, "My eyes are dripping!", kRightColor},
                        {13, 49, "/☺\\", kRightColor},
                        {14, 48, "╢/|\\", kRightColor}})},
};

// Checks the final screen against the one from before the move plus the end marks, where the
// tearful line stands in row 12, the row the loser's head has left.
TEST(DimeGalFinisher, EndsWithOnlyTheItemLeftOfTheWinnerAndTheLoserInTears) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    const TextScreen before = PlayMove(t, c.setUp, c.move);
    ExpectSky(t.con.screen, before, c.end);
  }
}

// Compares the listed frames in order. The window's columns 24 to 56 fit both closing lines with
// one column to spare: the 21 characters run from 25 to 45 on one side and from 35 to 55 on the
// other.
TEST(DimeGalFinisher, PlaysBeatByBeat) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    PlayMove(t, c.setUp, c.move);
    const std::vector<TextScreen> frames = t.FramesBeforeWaits();
    // Fourteen frames for fourteen waits, indexed 0 to 13. ASSERT keeps the lookup by f.index
    // within the list if the move ever gets shorter.
    ASSERT_EQ(frames.size(), 14u);
    for (const Frame& f : c.frames) {
      SCOPED_TRACE("frame " + std::to_string(f.index));
      ExpectWindow(frames[f.index], 11, 14, 24, 56, f.marks);
    }
  }
}

// Both sides are held to a single list, so a change of pace on one side alone fails.
TEST(DimeGalFinisher, PacesTheSameOnBothSides) {
  // Entry i is the wait that follows frame i. Entries 4 to 7 are pauses for the laid item and the
  // three lines of talk, 8 and 9 are quick steps for the burst, 10 holds the item alone, and the
  // last wait is twice as long for the tears. That makes eight steps and seven pauses' worth of
  // ticks.
  const std::vector<long> waits = {kStep,  kStep, kStep, kStep,  kPause, kPause, kPause,
                                   kPause, kStep, kStep, kPause, kStep,  kStep,  2 * kPause};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TestConsole t;
    PlayMove(t, c.setUp, c.move);
    // The whole list is compared, so two waits that swapped places would fail even though the
    // total stayed the same.
    EXPECT_EQ(t.WaitTicks(), waits);
  }
}

}  // namespace
