// The finishing moves at the end of a real match: the intro, the winning hit and
// the knockout hand over to the move, and the move's last frame is the same as
// from the knockout screen the other finisher tests set up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finishers/signature_finishers.h"
#include "match/hit_animations.h"
#include "match/knockouts.h"
#include "match/match_intro.h"
#include "support/finisher_screen.h"

namespace {
using namespace finisher_screen;

struct Case {
  std::string winnerName;
  bool rightWins;
  void (*move)(Console&, int, int, float, float);
};

TEST(SignatureFinishersInAMatch, EndAsFromTheKnockoutScreen) {
  const std::vector<Case> cases = {
      {"Moon Grast", true, MoonGrastFinisherRight},
      {"Moon Grast", false, MoonGrastFinisherLeft},
      {"Kip", true, KipFinisherRight},
      {"Kip", false, KipFinisherLeft},
      {"Tibbo", false, TibboFinisherLeft},
      {"Dime Gal", true, DimeGalFinisherRight},
      {"Dime Gal", false, DimeGalFinisherLeft},
      {"Q V", true, QVFinisherRight},
      {"Q V", false, QVFinisherLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winnerName + (c.rightWins ? " on the right" : " on the left"));
    TestConsole match;
    match.DrawsPercent({30, 30, 50});  // no backdrops, then the finisher
    const float leftLife = c.rightWins ? 0 : 40;
    const float rightLife = c.rightWins ? 40 : 0;
    PlayMatchIntro(match.con, leftLife, rightLife, 0, 200, "Lefty", "Righty", 1, 1, kLeftColor,
                   kRightColor);
    if (c.rightWins) {
      AnimateRightHit(match.con, 1, kLeftColor, kRightColor, "ABCD");
      KnockOutLeft(match.con, kKoPause, kKoStep, "Ugh", kLeftColor, kRightColor, leftLife,
                   rightLife, c.winnerName);
    } else {
      AnimateLeftHit(match.con, 1, kLeftColor, kRightColor, "ABCD");
      KnockOutRight(match.con, kKoPause, kKoStep, "Ugh", kLeftColor, kRightColor, leftLife,
                    rightLife, c.winnerName);
    }

    TestConsole alone;
    (c.rightWins ? RightWinnerScreen : LeftWinnerScreen)(alone);
    c.move(alone.con, kLeftColor, kRightColor, kKoPause, kKoStep);

    // Blanks may differ in colour (the start lines are blanked in green): they show alike.
    for (int row = 1; row <= 14; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const Cell& seen = match.con.screen.At(row, column);
        const Cell& expected = alone.con.screen.At(row, column);
        ASSERT_EQ(seen.code, expected.code) << "row " << row << " column " << column;
        if (seen.code != ' ') {
          ASSERT_EQ(seen.color, expected.color) << "row " << row << " column " << column;
        }
      }
    }
    // The dead label stays on the loser's bar.
    EXPECT_EQ(TextAt(match.con.screen, 23, c.rightWins ? 1 : 40, 9), "LIFE DEAD");
  }
}

}  // namespace
