// The screen every finisher test starts from: the winner in its attack pose
// over the standing loser, and the dead label on the loser's bar.
#include <gtest/gtest.h>

#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

TEST(FinisherStartScreen, ShowsTheWinnerInItsAttackPoseOverTheStandingLoser) {
  // The marks of the finisher tests start from these frames.
  TestConsole right;
  RightWinnerScreen(right);
  EXPECT_EQ(TextAt(right.con.screen, 12, 25, 30), "     ☺╟                  ☺    ");
  EXPECT_EQ(TextAt(right.con.screen, 13, 25, 30), "    -|┘                ╤-|-   ");
  EXPECT_EQ(TextAt(right.con.screen, 14, 25, 30), "    / \\                 / \\   ");
  EXPECT_EQ(TextAt(right.con.screen, 23, 1, 9), "LIFE DEAD");

  TestConsole left;
  LeftWinnerScreen(left);
  EXPECT_EQ(TextAt(left.con.screen, 12, 25, 30), "     ☺                  ╢☺    ");
  EXPECT_EQ(TextAt(left.con.screen, 13, 25, 30), "    -|─╤                └|-   ");
  EXPECT_EQ(TextAt(left.con.screen, 14, 25, 30), "    / \\                 / \\   ");
  EXPECT_EQ(TextAt(left.con.screen, 23, 40, 9), "LIFE DEAD");
}

}  // namespace
