// Balance of the shipped fighters: thousands of matches by the exchange rule,
// so an edit of gameplay.dat that leaves a fighter hopeless shows up here.
// Set BRAWL_SHOW_BALANCE=1 to see every fighter's win rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "console/random_source.h"
#include "core/exchange.h"
#include "core/fighter_file.h"
#include "shipped_fighters.h"
#include "support/test_console.h"

namespace {
constexpr int kMatchesPerSide = 250;  // per pairing, with each fighter on each side

Fighter Load(const std::string& name) {
  TestConsole t;
  Fighter fighter = NamedFighter(name);
  LoadFighter(t.con, kShippedDataFile, fighter);
  return fighter;
}

// One match by the game's own exchange rule. True when the left side wins.
bool LeftWins(SeededRandom& random, const Fighter& left, const Fighter& right) {
  const QuietMatch match = PlayQuietMatch(random, left, right);
  if (match.endless) ADD_FAILURE() << left.name << " against " << right.name << " never ends";
  return match.winner == ExchangeHit::kLeft;
}

// How often `a` beats `b`, out of 2 x kMatchesPerSide matches.
int Wins(SeededRandom& random, const Fighter& a, const Fighter& b) {
  int wins = 0;
  for (int i = 0; i < kMatchesPerSide; ++i) {
    wins += LeftWins(random, a, b) ? 1 : 0;
    wins += LeftWins(random, b, a) ? 0 : 1;
  }
  return wins;
}
}  // namespace

TEST(Balance, EveryFighterWinsItsShare) {
  SeededRandom random;
  random.Reseed(12345.0);
  std::map<std::string, Fighter> fighters;
  for (const std::string& name : kRosterFighters) fighters[name] = Load(name);

  constexpr int kMatches = 2 * kMatchesPerSide;
  std::map<std::string, int> totalWins;
  int closest = kMatches;  // the weaker side's wins in the most one-sided pairing
  std::string closestPair;
  for (std::size_t i = 0; i < kRosterFighters.size(); ++i) {
    for (std::size_t j = i + 1; j < kRosterFighters.size(); ++j) {
      const std::string& a = kRosterFighters[i];
      const std::string& b = kRosterFighters[j];
      const int aWins = Wins(random, fighters[a], fighters[b]);
      totalWins[a] += aWins;
      totalWins[b] += kMatches - aWins;
      if (std::min(aWins, kMatches - aWins) < closest) {
        closest = std::min(aWins, kMatches - aWins);
        closestPair = a + " against " + b + ": " + std::to_string(aWins);
      }
      // No pairing is a foregone conclusion: the weaker side wins at least 1 in 10.
      EXPECT_GE(aWins, kMatches / 10) << a << " against " << b;
      EXPECT_LE(aWins, kMatches - kMatches / 10) << a << " against " << b;
    }
  }
  const int played = kMatches * static_cast<int>(kRosterFighters.size() - 1);
  const bool show = std::getenv("BRAWL_SHOW_BALANCE") != nullptr;
  for (const std::string& name : kRosterFighters) {
    const double rate = 100.0 * totalWins[name] / played;
    if (show) std::printf("%-16s %5.1f %%\n", name.c_str(), rate);
    EXPECT_GE(rate, 35.0) << name;
    EXPECT_LE(rate, 65.0) << name;
  }
  if (show) std::printf("most one-sided: %s of %d\n", closestPair.c_str(), kMatches);
}

TEST(Balance, TheDebugFighterWinsAlmostEveryMatch) {
  SeededRandom random;
  random.Reseed(54321.0);
  const Fighter superman = Load("De-Superman");
  for (const std::string& name : kRosterFighters) {
    EXPECT_GE(Wins(random, superman, Load(name)), 2 * kMatchesPerSide * 95 / 100) << name;
  }
}
