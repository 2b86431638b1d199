// The match's safety net: a match that can no longer end stops the game, and a
// match that merely ties for a while is never taken for one.
#include <gtest/gtest.h>

#include <string>

#include "core/exchange.h"
#include "core/match_loop.h"
#include "screens/speed_screen.h"
#include "support/test_console.h"

namespace {
const std::string kMatchFile = BRAWL_FIXTURES_DIR "/game_match.dat";

// Alpha against Alpha: 10 life, 5 damage, speed 0 on both sides, so equal
// draws tie and a higher draw hits.
struct StuckMatch {
  StuckMatch() {
    t.record = false;
    state.left.name = "Alpha";
    state.right.name = "Alpha";
    state.delays = SettingsForChoice(1);
    t.draws = {0.0f, 0.0f,   // quotes
               0.0f, 0.0f};  // arenas
  }
  void Ties(long count) {
    for (long i = 0; i < count; ++i) t.draws.insert(t.draws.end(), {0.5f, 0.5f});
  }
  void LeftHits() { t.draws.insert(t.draws.end(), {0.9f, 0.1f}); }
  void RightHits() { t.draws.insert(t.draws.end(), {0.1f, 0.9f}); }

  TestConsole t;
  SelectionState state;
};
}  // namespace

TEST(StuckMatch, EndlessTiesStopTheGameNamingBothFighters) {
  StuckMatch match;
  match.Ties(kStuckExchanges);
  try {
    RunMatch(match.t.con, kMatchFile, match.state);
    FAIL() << "the match did not stop";
  } catch (const MatchStuck& stuck) {
    EXPECT_EQ(std::string(stuck.what()),
              "the match of Alpha against Alpha went 100000 exchanges without a life changing, "
              "and was stopped");
  }
  // Every exchange heeded the signals, the one that stopped included.
  EXPECT_EQ(match.t.heeds, kStuckExchanges + 1);
  EXPECT_TRUE(match.t.draws.empty());
}

TEST(StuckMatch, AHitStartsTheCountAfresh) {
  StuckMatch match;
  // Equal draws tie while both lives are equal.
  match.Ties(kStuckExchanges - 1);
  match.LeftHits();
  match.RightHits();
  match.Ties(kStuckExchanges - 1);
  match.LeftHits();                                                      // the knockout
  match.t.draws.insert(match.t.draws.end(), {0.99f, 0.0f, 0.0f, 0.0f});  // knockout, quotes
  match.t.strictDraws = true;
  RunMatch(match.t.con, kMatchFile, match.state);
  EXPECT_EQ(match.state.leftWins, 1);
  EXPECT_EQ(match.t.heeds, 2 * kStuckExchanges + 1);
  EXPECT_TRUE(match.t.draws.empty());
}
