// Many matches by the exchange rule alone, without drawing or waiting: how the
// fighters of a roster fare against each other, for people who balance
// gameplay.dat.
#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "console/ports.h"
#include "stage/fighter.h"

// The matches of every ordered pairing: fighter i on the left against fighter
// j on the right, `matchesPerPairing` times.
struct SimulationTable {
  std::vector<Fighter> fighters;
  int matchesPerPairing = 0;
  // At i * fighters.size() + j: the matches of i (left) against j (right)
  // won by the left side, and those won by the right side. A match whose lives
  // end equal counts for neither.
  std::vector<int> leftWins;
  std::vector<int> rightWins;
  long long exchanges = 0;  // in all matches

  int Count() const { return static_cast<int>(fighters.size()); }
  int LeftWins(int left, int right) const { return leftWins[left * Count() + right]; }
  int RightWins(int left, int right) const { return rightWins[left * Count() + right]; }
  long long Matches() const { return 1LL * Count() * Count() * matchesPerPairing; }
  // The matches each fighter plays against the others, on either side, and how
  // many of them fighter i won. Its matches against itself are left out: one
  // side of those always wins, which says nothing of the fighter.
  long long MatchesAgainstOthers() const { return 2LL * (Count() - 1) * matchesPerPairing; }
  long long WinsOf(int fighter) const;
  // The wins of i against j over both orders (2 x matchesPerPairing matches).
  int WinsAgainst(int i, int j) const { return LeftWins(i, j) + RightWins(j, i); }
};

// Told after each pairing how many of the pairings are done.
using SimulationProgress = std::function<void(int pairingsDone, int pairingsTotal)>;

// A pairing whose match can never end (a run of exchanges that change
// nothing), or would last for days (more exchanges than kStuckExchanges).
class EndlessMatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The matches of one ordered pairing.
struct PairingResult {
  int leftWins = 0;
  int rightWins = 0;
  long long exchanges = 0;
};

// Plays `matches` matches of `left` against `right`, one after another from
// `random`. Throws EndlessMatch.
PairingResult SimulatePairing(RandomSource& random, const Fighter& left, const Fighter& right,
                              int matches);

// Plays every ordered pairing of the fighters (each against itself too), one
// match after another from the one random source. Throws EndlessMatch.
SimulationTable SimulateMatches(RandomSource& random, const std::vector<Fighter>& fighters,
                                int matchesPerPairing, const SimulationProgress& progress = {});
