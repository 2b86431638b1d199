#include "core/simulation.h"

#include <string>

#include "console/cp437.h"
#include "core/exchange.h"

long long SimulationTable::WinsOf(int fighter) const {
  long long wins = 0;
  for (int other = 0; other < Count(); ++other) {
    if (other != fighter) wins += WinsAgainst(fighter, other);
  }
  return wins;
}

SimulationTable SimulateMatches(RandomSource& random, const std::vector<Fighter>& fighters,
                                int matchesPerPairing, const SimulationProgress& progress) {
  SimulationTable table;
  table.fighters = fighters;
  table.matchesPerPairing = matchesPerPairing;
  const int count = table.Count();
  table.leftWins.assign(static_cast<std::size_t>(count) * count, 0);
  table.rightWins.assign(static_cast<std::size_t>(count) * count, 0);
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      int& leftWins = table.leftWins[i * count + j];
      int& rightWins = table.rightWins[i * count + j];
      for (int match = 0; match < matchesPerPairing; ++match) {
        const QuietMatch played = PlayQuietMatch(random, fighters[i], fighters[j]);
        if (played.endless) {
          throw EndlessMatch(Cp437ToUtf8(fighters[i].name) + " against " +
                             Cp437ToUtf8(fighters[j].name) +
                             " never ends: " + std::to_string(kStuckExchanges) +
                             " exchanges in a row changed nothing");
        }
        table.exchanges += played.exchanges;
        if (played.winner == ExchangeHit::kLeft) ++leftWins;
        if (played.winner == ExchangeHit::kRight) ++rightWins;
      }
      if (progress) progress(i * count + j + 1, count * count);
    }
  }
  return table;
}
