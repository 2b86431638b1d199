// Many matches of every pairing: what the balance tools report.
#include "core/simulation.h"

#include <gtest/gtest.h>

#include "console/random_source.h"
#include "core/exchange.h"

namespace {
Fighter Named(const char* name, float life, float speed, float damage) {
  Fighter fighter = NamedFighter(name);
  fighter.life = life;
  fighter.speed = speed;
  fighter.damage = damage;
  return fighter;
}

// The tables index fighters by their place in this list: Ann is 0, Bo 1 and Cy 2.
const std::vector<Fighter> kThree = {Named("Ann", 40, 20, 9), Named("Bo", 50, 10, 8),
                                     Named("Cy", 45, 15, 10)};
}  // namespace

TEST(SimulateMatches, PlaysEveryOrderedPairingAndEveryMatchHasAWinner) {
  SeededRandom random;
  std::vector<std::pair<int, int>> progress;
  const SimulationTable table = SimulateMatches(
      random, kThree, 200, [&](int done, int total) { progress.emplace_back(done, total); });
  // Three fighters give nine ordered pairings, as each one also meets itself.
  EXPECT_EQ(table.Matches(), 9 * 200);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      SCOPED_TRACE(std::to_string(i) + " against " + std::to_string(j));
      EXPECT_EQ(table.LeftWins(i, j) + table.RightWins(i, j), 200);
    }
  }
  // Each fighter's wins against the others, and theirs against it, share its matches.
  long long allWins = 0;
  for (int i = 0; i < 3; ++i) allWins += table.WinsOf(i);
  // Each fighter has 800 matches against the others: two opponents, both sides, 200 each. Each
  // such match counts for two fighters but has one winner, so the wins add up to 3 * 800 / 2 =
  // 1200.
  EXPECT_EQ(allWins, 3 * table.MatchesAgainstOthers() / 2);
  // The quickest knockout is Cy's 10 damage against Ann's 40 life, four hits; other pairings need
  // more, so the total is strictly above four per match.
  EXPECT_GT(table.exchanges, table.Matches() * 4) << "no valid match ends in fewer than 4 hits";
  ASSERT_EQ(progress.size(), 9u);
  EXPECT_EQ(progress.back(), std::make_pair(9, 9));
}

TEST(SimulateMatches, AFighterThatAlwaysWinsWinsEveryMatchAgainstTheOthers) {
  // A roll of at least 1000 against at most 200 + 50 + 25: every hit is the
  // giant's, and one hit ends the match.
  std::vector<Fighter> fighters = kThree;
  fighters.push_back(Named("Giant", 50, 1000, 100));
  SeededRandom random;
  const SimulationTable table = SimulateMatches(random, fighters, 100);
  EXPECT_EQ(table.WinsOf(3), table.MatchesAgainstOthers());
  for (int other = 0; other < 3; ++other) {
    // The giant is checked on both sides, so a mix-up of left and right would show.
    EXPECT_EQ(table.LeftWins(3, other), 100);
    EXPECT_EQ(table.RightWins(other, 3), 100);
  }
}

TEST(SimulateMatches, TheSameSeedGivesTheSameTable) {
  const auto run = [](double seed) {
    // Every run gets its own generator, so nothing carries over from an earlier run.
    SeededRandom random;
    random.Reseed(seed);
    return SimulateMatches(random, kThree, 300);
  };
  const SimulationTable first = run(42);
  EXPECT_EQ(run(42).leftWins, first.leftWins);
  EXPECT_EQ(run(42).exchanges, first.exchanges);
  EXPECT_NE(run(43).leftWins, first.leftWins) << "the draws decide the matches";
}

TEST(SimulateMatches, APairingThatCanNeverEndIsNamed) {
  // Near 1e11 single-precision numbers lie 8192 apart, so the chance in the roll is lost and Wall
  // ties with itself. Against Ann it simply wins, which is why only Wall against Wall is named.
  const std::vector<Fighter> fighters = {Named("Ann", 40, 20, 9), Named("Wall", 60, 1e11f, 9)};
  SeededRandom random;
  try {
    SimulateMatches(random, fighters, 10);
    FAIL() << "no endless match reported";
  } catch (const EndlessMatch& endless) {
    EXPECT_STREQ(endless.what(),
                 "Wall against Wall never ends: 100000 exchanges in a row changed nothing");
  }
}

// A pairing whose matches would last for weeks (a life of 100000, a damage of
// 0.01: ten million hits) is stopped at the stuck match's limit and named, at
// once rather than after hours; a long match of valid numbers plays on.
TEST(SimulateMatches, APairingOfMatchesOfDaysIsStoppedAndNamed) {
  SeededRandom random;
  try {
    SimulatePairing(random, Named("Gus", 100000, 4, 0.01f), Named("Zed", 100000, 4, 0.01f), 1000);
    FAIL() << "not stopped";
  } catch (const EndlessMatch& endless) {
    EXPECT_STREQ(endless.what(),
                 "Gus against Zed lasts too long to simulate: a match went past 100000 exchanges "
                 "(more than half a day at \"486\"), and --check tells how long");
  }
  const PairingResult played =
      SimulatePairing(random, Named("Gus", 1000, 4, 1), Named("Zed", 1000, 4, 1), 3);
  EXPECT_EQ(played.leftWins + played.rightWins, 3);
  EXPECT_GT(played.exchanges, 3 * 1000);
}
