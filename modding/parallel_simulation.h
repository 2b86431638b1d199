// --simulate on several threads: the pairings shared out among them, each
// pairing drawing from a stream of its own derived from the seed and the
// pairing, so that the table is the same for any number of threads.
#pragma once

#include <cstdint>
#include <vector>

#include "core/simulation.h"

// The threads --simulate uses without --jobs: one per processor the system has.
int DefaultSimulationJobs();

// Plays every ordered pairing of the fighters on `jobs` threads (1: on the
// calling thread alone). `progress` is told on the calling thread. Throws
// EndlessMatch for the first pairing, in the roster's order, that never ends.
SimulationTable SimulateOnThreads(const std::vector<Fighter>& fighters, int matchesPerPairing,
                                  std::uint64_t seed, int jobs,
                                  const SimulationProgress& progress = {});
