// Corin's axe on both sides: the walk-up, the shout, the swing over Corin's
// head and the axe left standing on the loser's head.
#include <gtest/gtest.h>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

// The winner ends the walk-up with its head in column 33 and shouts at once, so beat 1 is already
// a pause; eight steps of axe work follow, and beat 10 is the second pause. Beats 9 and 10 no
// longer join in kLeftLoser: the axe comes down through columns 30 to 32, and all that is left of
// the loser is the arm and leg in column 29.
TEST(CorinFinisher, RightWinnerWalksUpShoutsAndBringsTheAxeDownOnTheLoser) {
  TestConsole walkUp;
  // The walk-up runs by itself on its own console first, so that the opening of the full move can
  // be held against it below.
  PlayWalkUpAlone(walkUp, Winner::kRight);
  // The same 20 goes to ExpectBeats as its last argument and into the tick total, so a walk-up of
  // another length means changing all three. ASSERT ends the test here, before the beats are
  // compared from the wrong starting point.
  ASSERT_EQ(walkUp.WaitTicks().size(), 20u);

  // A second console keeps the waits of the lone walk-up out of this one's tick total.
  TestConsole t;
  const TextScreen start = PlayMove(t, Winner::kRight, CorinFinisherRight);
  ExpectWalkUpFirst(t, walkUp);
  // The move sets no colour: axe and shout come out in the winner's colour that
  // the walk-up left current, though the screen was in the dead label's green.
  // clang-format off
  ExpectBeats(t, kMoveArea, {
    // 1
    {kPause, Joined(kLeftLoser, {{11, 30, "Funkin' Golden Axe!", kRightColor}, {12, 33, "☺", kRightColor}, {13, 32, "-|-", kRightColor}, {14, 32, "/ \\", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 2
    {kDefaultStep, Joined(kLeftLoser, {{12, 33, "☺  A", kRightColor}, {13, 32, "-|-=X", kRightColor}, {14, 32, "/ \\ E", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 3
    {kDefaultStep, Joined(kLeftLoser, {{12, 32, "\\☺  A", kRightColor}, {13, 33, "|-=X", kRightColor}, {14, 32, "/ \\ E", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 4
    {kDefaultStep, Joined(kLeftLoser, {{12, 33, "|  A", kRightColor}, {13, 33, "|-=X", kRightColor}, {14, 32, "/ \\ E", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 5
    {kDefaultStep, Joined(kLeftLoser, {{12, 33, "☺/ A", kRightColor}, {13, 33, "|-=X", kRightColor}, {14, 32, "/ \\ E", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 6
    {kDefaultStep, Joined(kLeftLoser, {{12, 33, "☺  A", kRightColor}, {13, 33, "|==X", kRightColor}, {14, 32, "/ \\ E", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 7
    {kDefaultStep, Joined(kLeftLoser, {{10, 34, "A", kRightColor}, {11, 35, "X", kRightColor}, {12, 33, "☺/ E", kRightColor}, {13, 33, "|", kRightColor}, {14, 32, "/ \\", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 8
    {kDefaultStep, Joined(kLeftLoser, {{11, 32, "AXE", kRightColor}, {12, 33, "║", kRightColor}, {13, 33, "|", kRightColor}, {14, 32, "/ \\", kRightColor}, {14, 49, "╧", kRightColor}})},
    // 9
    {kDefaultStep, {{13, 29, "-", kLeftColor}, {14, 29, "/", kLeftColor}, {10, 32, "E", kRightColor}, {11, 31, "X", kRightColor}, {12, 30, "A \\☺", kRightColor}, {13, 33, "|", kRightColor}, {14, 32, "/ \\", kRightColor}, {14, 49, "╧", kRightColor}}},
    // 10
    {kPause, {{13, 29, "-", kLeftColor}, {14, 29, "/", kLeftColor}, {12, 30, "E  ☺", kRightColor}, {13, 30, "X==|", kRightColor}, {14, 30, "A / \\", kRightColor}, {14, 49, "╧", kRightColor}}},
  }, 20);
  // clang-format on
  EXPECT_EQ(t.TotalWaitTicks(), 20 * kDefaultStep + 2 * kPause + 8 * kDefaultStep);
  // The beats look at kMoveArea alone. Comparing the last screen with the one PlayMove returned
  // catches drawing that spilled outside it.
  ExpectOnlyWindowChanged(start, t.con.screen, kMoveArea);
}

// The fighters stand mirrored around column 40 (winner's head 47 for 33, loser's 50 for 30), but
// the beats are not a mirror image: the winner first stands silent for one step and shouts in beat
// 2, which makes eleven beats with nine steps and two pauses. The loser loses the "╢" in beat 9,
// the head in beat 10, and in beat 11 all but column 51.
TEST(CorinFinisher, LeftWinnerWalksUpShoutsAndBringsTheAxeDownOnTheLoser) {
  TestConsole walkUp;
  PlayWalkUpAlone(walkUp, Winner::kLeft);
  // This walk-up is one beat shorter than the right winner's, so 19 is the number used in the
  // beats and the total below.
  ASSERT_EQ(walkUp.WaitTicks().size(), 19u);

  TestConsole t;
  const TextScreen start = PlayMove(t, Winner::kLeft, CorinFinisherLeft);
  ExpectWalkUpFirst(t, walkUp);
  // clang-format off
  ExpectBeats(t, kMoveArea, {
    // 1
    {kDefaultStep, Joined(kRightLoser, {{12, 47, "☺", kLeftColor}, {13, 46, "-|-", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 46, "/ \\", kLeftColor}})},
    // 2
    {kPause, Joined(kRightLoser, {{11, 36, "Funkin' Golden Axe!", kLeftColor}, {12, 47, "☺", kLeftColor}, {13, 46, "-|-", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 46, "/ \\", kLeftColor}})},
    // 3
    {kDefaultStep, Joined(kRightLoser, {{12, 44, "A  ☺", kLeftColor}, {13, 44, "X=-|-", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 44, "E / \\", kLeftColor}})},
    // 4
    {kDefaultStep, Joined(kRightLoser, {{12, 44, "A  ☺/", kLeftColor}, {13, 44, "X=-|", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 44, "E / \\", kLeftColor}})},
    // 5
    {kDefaultStep, Joined(kRightLoser, {{12, 44, "A  |", kLeftColor}, {13, 44, "X=-|", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 44, "E / \\", kLeftColor}})},
    // 6
    {kDefaultStep, Joined(kRightLoser, {{12, 44, "A \\☺", kLeftColor}, {13, 44, "X=-|", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 44, "E / \\", kLeftColor}})},
    // 7
    {kDefaultStep, Joined(kRightLoser, {{12, 44, "A  ☺", kLeftColor}, {13, 44, "X==|", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 44, "E / \\", kLeftColor}})},
    // 8
    {kDefaultStep, Joined(kRightLoser, {{10, 46, "A", kLeftColor}, {11, 45, "X", kLeftColor}, {12, 44, "E \\☺", kLeftColor}, {13, 47, "|", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 46, "/ \\", kLeftColor}})},
    // 9
    {kDefaultStep, {{12, 50, "☺", kRightColor}, {13, 49, "└|-", kRightColor}, {14, 49, "/ \\", kRightColor}, {10, 46, "EXA", kLeftColor}, {11, 47, "║", kLeftColor}, {12, 47, "║", kLeftColor}, {13, 47, "|", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 46, "/ \\", kLeftColor}}},
    // 10
    {kDefaultStep, {{13, 49, "└|-", kRightColor}, {14, 49, "/ \\", kRightColor}, {10, 47, "E", kLeftColor}, {11, 48, "X", kLeftColor}, {12, 47, "☺/ A", kLeftColor}, {13, 47, "|", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 46, "/ \\", kLeftColor}}},
    // 11
    {kPause, {{13, 51, "-", kRightColor}, {14, 51, "\\", kRightColor}, {12, 47, "☺  E", kLeftColor}, {13, 47, "|==X", kLeftColor}, {14, 31, "╧", kLeftColor}, {14, 46, "/ \\ A", kLeftColor}}},
  }, 19);
  // clang-format on
  EXPECT_EQ(t.TotalWaitTicks(), 19 * kDefaultStep + 2 * kPause + 9 * kDefaultStep);
  // Both screens come from the same console, before and after the move, so whatever was already
  // outside the area must still be there.
  ExpectOnlyWindowChanged(start, t.con.screen, kMoveArea);
}

}  // namespace
