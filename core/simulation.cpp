/*
 * Fills a table of wins by playing each ordered pairing a set number of times with quiet matches.
 * SimulateMatches walks the pairings row by row, SimulatePairing adds up one cell, and WinsOf
 * later gathers a fighter's wins from its row and its column. All matches draw from one random
 * source, so changing their order changes the results.
 */
#include "core/simulation.h"

#include <string>

#include "console/cp437.h"
#include "core/exchange.h"

long long SimulationTable::WinsOf(int fighter) const {
  long long wins = 0;
  for (int other = 0; other < Count(); ++other) {
    // With three fighters, fighter 1 takes leftWins at 3 and 5 (on the left against 0 and 2) and
    // rightWins at 1 and 7 (on the right against them).
    if (other != fighter) wins += WinsAgainst(fighter, other);
  }
  return wins;
}

PairingResult SimulatePairing(RandomSource& random, const Fighter& left, const Fighter& right,
                              int matches) {
  PairingResult result;
  for (int match = 0; match < matches; ++match) {
    // A match of days (lives of thousands, damages of hundredths) is stopped
    // where a stuck one is: it would hold the simulation for hours.
    const QuietMatch played = PlayQuietMatch(random, left, right, kStuckExchanges);
    // Either throw drops the whole pairing, including the matches already counted.
    if (played.endless) {
      throw EndlessMatch(Cp437ToUtf8(left.name) + " against " + Cp437ToUtf8(right.name) +
                         " never ends: " + std::to_string(kStuckExchanges) +
                         " exchanges in a row changed nothing");
    }
    if (played.tooLong) {
      throw EndlessMatch(
          Cp437ToUtf8(left.name) + " against " + Cp437ToUtf8(right.name) +
          " lasts too long to simulate: a match went past " + std::to_string(kStuckExchanges) +
          " exchanges (more than half a day at \"486\"), and --check tells how long");
    }
    result.exchanges += played.exchanges;
    // A match without a winner adds to neither side, so the two counts can sum to less than
    // `matches`.
    if (played.winner == ExchangeHit::kLeft) ++result.leftWins;
    if (played.winner == ExchangeHit::kRight) ++result.rightWins;
  }
  return result;
}

SimulationTable SimulateMatches(RandomSource& random, const std::vector<Fighter>& fighters,
                                int matchesPerPairing, const SimulationProgress& progress) {
  SimulationTable table;
  table.fighters = fighters;
  table.matchesPerPairing = matchesPerPairing;
  // Count() reads the table's own fighters, so they must be stored first.
  const int count = table.Count();
  table.leftWins.assign(static_cast<std::size_t>(count) * count, 0);
  table.rightWins.assign(static_cast<std::size_t>(count) * count, 0);
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      const PairingResult played =
          SimulatePairing(random, fighters[i], fighters[j], matchesPerPairing);
      table.leftWins[i * count + j] = played.leftWins;
      table.rightWins[i * count + j] = played.rightWins;
      table.exchanges += played.exchanges;
      // Called once the cell is stored; with three fighters, i = 1 and j = 2 fill cell 5 and
      // report 6 of 9. An empty function is skipped.
      if (progress) progress(i * count + j + 1, count * count);
    }
  }
  return table;
}
