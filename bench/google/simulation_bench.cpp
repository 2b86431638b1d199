// How fast --simulate plays: the full table of the shipped roster, 1000
// matches for each of the 529 pairings (529,000 matches), on one core with the
// game's own exchange rule and random source. The goal is well under a second;
// the counter matches/s says how far under.
#include <benchmark/benchmark.h>

#include "console/random_source.h"
#include "core/exchange.h"
#include "core/simulation.h"
#include "modding/parallel_simulation.h"
#include "modding/roster_list.h"

namespace {
std::vector<Fighter> ShippedRoster() {
  std::vector<Fighter> fighters;
  for (const FighterRecord& record : LoadRosterRecords(BRAWL_DATA_DIR "/gameplay.dat")) {
    Fighter fighter = NamedFighter(record.name);
    fighter.life = record.life;
    fighter.speed = record.speed;
    fighter.damage = record.damage;
    fighters.push_back(fighter);
  }
  return fighters;
}

void FullTable(benchmark::State& state) {
  const std::vector<Fighter> fighters = ShippedRoster();
  SeededRandom random;
  long long matches = 0;
  for (auto _ : state) {
    const SimulationTable table = SimulateMatches(random, fighters, 1000);
    benchmark::DoNotOptimize(table.exchanges);
    matches += table.Matches();
  }
  state.counters["matches/s"] =
      benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(FullTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// --simulate 10000 as a modder runs it: 5,290,000 matches, the pairings shared
// out among `jobs` threads (0: one per processor, as without --jobs). The goal
// is one per processor at least 10 times as fast as one thread on a machine of
// 15 cores: compare the two runs' matches/s.
void TableOnThreads(benchmark::State& state) {
  const std::vector<Fighter> fighters = ShippedRoster();
  const int jobs = state.range(0) > 0 ? static_cast<int>(state.range(0)) : DefaultSimulationJobs();
  long long matches = 0;
  for (auto _ : state) {
    const SimulationTable table = SimulateOnThreads(fighters, 10000, 1, jobs);
    benchmark::DoNotOptimize(table.exchanges);
    matches += table.Matches();
  }
  state.counters["jobs"] = jobs;
  state.counters["matches/s"] =
      benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
}
BENCHMARK(TableOnThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One match of two shipped fighters, for comparing a change of the rule.
void OneQuietMatch(benchmark::State& state) {
  const std::vector<Fighter> fighters = ShippedRoster();
  SeededRandom random;
  for (auto _ : state) benchmark::DoNotOptimize(PlayQuietMatch(random, fighters[0], fighters[6]));
}
BENCHMARK(OneQuietMatch);
}  // namespace
