// Tango Ace's dance on both sides: the dance, the call, and the loser sinking
// into the floor until only its head is left.
#include <gtest/gtest.h>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

// Each beat is a list of pieces, {row, column, text, colour}, instead of a picture. "\\☺" at
// column 49 fills columns 49 and 50, as the escaped backslash is a single cell. Joined puts the
// standing loser in front of the winner's pieces in beats 1-9. From beat 10 on the loser no longer
// stands, so its remaining pieces are written out: head and body in rows 13-14, then "☺╟" in row
// 14, then "☺" alone from beat 13.
TEST(TangoAceFinisher, RightWinnerDancesCallsOutAndTheLoserSinksToItsHead) {
  TestConsole t;
  // The returned screen is kept for the last check, which needs the state before the move drew
  // anything.
  const TextScreen start = PlayMove(t, Winner::kRight, TangoAceFinisherRight);
  // clang-format off
  ExpectBeats(t, kMoveArea, {
    // 1
    {kDoubleStep, Joined(kLeftLoser, {{12, 49, "\\☺", kRightColor}, {13, 50, "|-", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 2
    {kDoubleStep, Joined(kLeftLoser, {{12, 50, "☺", kRightColor}, {13, 50, "\\-", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 3
    {kDoubleStep, Joined(kLeftLoser, {{12, 49, "\\☺", kRightColor}, {13, 50, "|-", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 4
    {kDoubleStep, Joined(kLeftLoser, {{12, 50, "☺", kRightColor}, {13, 50, "\\-", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 5
    {kDoubleStep, Joined(kLeftLoser, {{12, 49, "\\☺", kRightColor}, {13, 50, "|-", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 6
    {kDoubleStep, Joined(kLeftLoser, {{12, 49, "\\☺/", kRightColor}, {13, 50, "|", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 7
    {kDoubleStep, Joined(kLeftLoser, {{12, 50, "☺", kRightColor}, {13, 49, "-|-", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 8
    {kDoubleStep, Joined(kLeftLoser, {{12, 49, "\\☺/", kRightColor}, {13, 50, "|", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 9
    {kPause, Joined(kLeftLoser, {{11, 30, "Dancing your life away!", kRightColor}, {12, 49, "\\☺/", kRightColor}, {13, 50, "|", kRightColor}, {14, 49, "/ \\", kRightColor}})},
    // 10
    {kDoubleStep, {{13, 30, "☺╟", kLeftColor}, {14, 29, "-|┘", kLeftColor}, {11, 30, "Dancing your life away!", kRightColor}, {12, 49, "\\☺", kRightColor}, {13, 50, "|-", kRightColor}, {14, 49, "/ \\", kRightColor}}},
    // 11
    {kDoubleStep, {{14, 30, "☺╟", kLeftColor}, {11, 30, "Dancing your life away!", kRightColor}, {12, 50, "☺", kRightColor}, {13, 50, "\\-", kRightColor}, {14, 49, "/ \\", kRightColor}}},
    // 12
    {kDoubleStep, {{14, 30, "☺╟", kLeftColor}, {11, 30, "Dancing your life away!", kRightColor}, {12, 49, "\\☺", kRightColor}, {13, 50, "|-", kRightColor}, {14, 49, "/ \\", kRightColor}}},
    // 13
    {kDoubleStep, {{14, 30, "☺", kLeftColor}, {11, 30, "Dancing your life away!", kRightColor}, {12, 50, "☺", kRightColor}, {13, 50, "\\-", kRightColor}, {14, 49, "/ \\", kRightColor}}},
    // 14
    {kDoubleStep, {{14, 30, "☺", kLeftColor}, {11, 30, "Dancing your life away!", kRightColor}, {12, 49, "\\☺/", kRightColor}, {13, 50, "|", kRightColor}, {14, 49, "/ \\", kRightColor}}},
    // 15
    {kDoubleStep, {{14, 30, "☺", kLeftColor}, {11, 30, "Dancing your life away!", kRightColor}, {12, 50, "☺", kRightColor}, {13, 49, "-|-", kRightColor}, {14, 49, "/ \\", kRightColor}}},
    // 16
    {kPause, {{14, 30, "☺", kLeftColor}, {11, 30, "Dancing your life away!", kRightColor}, {12, 49, "\\☺/", kRightColor}, {13, 50, "|", kRightColor}, {14, 49, "/ \\", kRightColor}}},
  });
  // clang-format on
  EXPECT_EQ(t.TotalWaitTicks(), 14 * kDoubleStep + 2 * kPause);
  // Complements the beats, which are tied to kMoveArea: here the start and the final screen are
  // compared. The call in row 11 is still there at the end, so the area has to include it.
  ExpectOnlyWindowChanged(start, t.con.screen, kMoveArea);
}

// Written out in full because the sides are not mirror images. Here beat 1 is a pause in the
// attack pose, with "-|─╤" still in row 13, and the dance starts in beat 2. The call begins in
// column 25, not 30. The loser stands until beat 10, so Joined is used one beat longer; it sinks
// from beat 11, and its "╢" disappears in beat 15, leaving "☺" in column 50. The last beat is a
// double step, since the second pause was spent at the start: 7 double steps follow each of the
// two pauses, 14 * 60 + 2 * 100 = 1040 ticks.
TEST(TangoAceFinisher, LeftWinnerPausesFirstThenDancesCallsOutAndTheLoserSinks) {
  TestConsole t;
  // The side given as winner and the move have to match: the start screen is built for the left
  // winner, and beat 1 shows that pose unchanged, so a wrong pairing would already fail there.
  const TextScreen start = PlayMove(t, Winner::kLeft, TangoAceFinisherLeft);
  // clang-format off
  ExpectBeats(t, kMoveArea, {
    // 1
    {kPause, Joined(kRightLoser, {{12, 30, "☺", kLeftColor}, {13, 29, "-|─╤", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 2
    {kDoubleStep, Joined(kRightLoser, {{12, 30, "☺/", kLeftColor}, {13, 29, "-|", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 3
    {kDoubleStep, Joined(kRightLoser, {{12, 30, "☺", kLeftColor}, {13, 29, "-/", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 4
    {kDoubleStep, Joined(kRightLoser, {{12, 30, "☺/", kLeftColor}, {13, 29, "-|", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 5
    {kDoubleStep, Joined(kRightLoser, {{12, 30, "☺", kLeftColor}, {13, 29, "-/", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 6
    {kDoubleStep, Joined(kRightLoser, {{12, 29, "\\☺/", kLeftColor}, {13, 30, "|", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 7
    {kDoubleStep, Joined(kRightLoser, {{12, 30, "☺", kLeftColor}, {13, 29, "-|-", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 8
    {kDoubleStep, Joined(kRightLoser, {{12, 29, "\\☺/", kLeftColor}, {13, 30, "|", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 9
    {kPause, Joined(kRightLoser, {{11, 25, "Dancing your life away!", kLeftColor}, {12, 29, "\\☺/", kLeftColor}, {13, 30, "|", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 10
    {kDoubleStep, Joined(kRightLoser, {{11, 25, "Dancing your life away!", kLeftColor}, {12, 30, "☺/", kLeftColor}, {13, 29, "-|", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
    // 11
    {kDoubleStep, {{13, 49, "╢☺", kRightColor}, {14, 49, "└|-", kRightColor}, {11, 25, "Dancing your life away!", kLeftColor}, {12, 30, "☺", kLeftColor}, {13, 29, "-/", kLeftColor}, {14, 29, "/ \\", kLeftColor}}},
    // 12
    {kDoubleStep, {{14, 49, "╢☺", kRightColor}, {11, 25, "Dancing your life away!", kLeftColor}, {12, 30, "☺/", kLeftColor}, {13, 29, "-|", kLeftColor}, {14, 29, "/ \\", kLeftColor}}},
    // 13
    {kDoubleStep, {{14, 49, "╢☺", kRightColor}, {11, 25, "Dancing your life away!", kLeftColor}, {12, 30, "☺", kLeftColor}, {13, 29, "-/", kLeftColor}, {14, 29, "/ \\", kLeftColor}}},
    // 14
    {kDoubleStep, {{14, 49, "╢☺", kRightColor}, {11, 25, "Dancing your life away!", kLeftColor}, {12, 29, "\\☺/", kLeftColor}, {13, 30, "|", kLeftColor}, {14, 29, "/ \\", kLeftColor}}},
    // 15
    {kDoubleStep, {{14, 50, "☺", kRightColor}, {11, 25, "Dancing your life away!", kLeftColor}, {12, 30, "☺", kLeftColor}, {13, 29, "-|-", kLeftColor}, {14, 29, "/ \\", kLeftColor}}},
    // 16
    {kDoubleStep, {{14, 50, "☺", kRightColor}, {11, 25, "Dancing your life away!", kLeftColor}, {12, 29, "\\☺/", kLeftColor}, {13, 30, "|", kLeftColor}, {14, 29, "/ \\", kLeftColor}}},
  });
  // clang-format on
  // The same length as the right winner's dance, though its beats differ.
  EXPECT_EQ(t.TotalWaitTicks(), 14 * kDoubleStep + 2 * kPause);
  // Nothing is cleaned up after the last beat: the call, the winner with raised arms and the
  // loser's head all remain, and they are the only differences from the start screen that are
  // accepted.
  ExpectOnlyWindowChanged(start, t.con.screen, kMoveArea);
}

}  // namespace
