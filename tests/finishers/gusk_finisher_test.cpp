// Gusk's flex on both sides: one beat in place, both arms up over a block body.
#include <gtest/gtest.h>

#include "finishers/signature_finishers.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

TEST(GuskFinisher, RightWinnerRaisesBothArmsOverABlockBody) {
  TestConsole t;
  const TextScreen start = PlayMove(t, Winner::kRight, GuskFinisherRight);
  // The loser is untouched; the "╤" of the attack pose stays beside the block body.
  // clang-format off
  ExpectBeats(t, kMoveArea, {
    // 1
    {kStep, Joined(kLeftLoser, {{12, 49, "\\☺/", kRightColor}, {13, 48, "╤ ▓", kRightColor}, {14, 49, "/ \\", kRightColor}})},
  });
  // clang-format on
  ExpectOnlyWindowChanged(start, t.con.screen, kMoveArea);
}

TEST(GuskFinisher, LeftWinnerRaisesBothArmsOverABlockBody) {
  TestConsole t;
  const TextScreen start = PlayMove(t, Winner::kLeft, GuskFinisherLeft);
  // clang-format off
  ExpectBeats(t, kMoveArea, {
    // 1
    {kStep, Joined(kRightLoser, {{12, 29, "\\☺/", kLeftColor}, {13, 30, "▓ ╤", kLeftColor}, {14, 29, "/ \\", kLeftColor}})},
  });
  // clang-format on
  ExpectOnlyWindowChanged(start, t.con.screen, kMoveArea);
}

}  // namespace
