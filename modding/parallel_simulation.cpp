#include "modding/parallel_simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "recording/replay_random.h"

namespace {

// What the threads share: the next pairing to take, the results by pairing,
// and the first pairing that never ended.
struct Shared {
  Shared(const std::vector<Fighter>& fighters, int matches, std::uint64_t seed)
      : fighters(fighters),
        matches(matches),
        seed(seed),
        total(static_cast<int>(fighters.size() * fighters.size())),
        results(static_cast<std::size_t>(total)) {}

  const std::vector<Fighter>& fighters;
  int matches;
  std::uint64_t seed;
  int total;
  std::vector<PairingResult> results;
  std::atomic<int> next{0};
  std::atomic<bool> stopped{false};
  std::mutex mutex;
  std::condition_variable changed;
  int done = 0;                         // guarded by mutex
  int endlessAt = -1;                   // the lowest pairing found endless; guarded by mutex
  std::optional<EndlessMatch> endless;  // its error; guarded by mutex
};

// Takes pairings in the roster's order until none are left (or one never ends:
// the pairings before it, already taken, still finish, so the first endless
// one in order is always found).
void Work(Shared& shared, const std::function<void()>& afterEach) {
  const int count = static_cast<int>(shared.fighters.size());
  for (;;) {
    if (shared.stopped.load(std::memory_order_relaxed)) return;
    const int pairing = shared.next.fetch_add(1, std::memory_order_relaxed);
    if (pairing >= shared.total) return;
    ReplayRandom random(StreamSeed(shared.seed, static_cast<std::uint64_t>(pairing)));
    // As the game does before a match's exchanges: the reseed takes the stream's first value.
    random.Reseed(0);
    try {
      shared.results[static_cast<std::size_t>(pairing)] =
          SimulatePairing(random, shared.fighters[pairing / count],
                          shared.fighters[pairing % count], shared.matches);
      const std::lock_guard lock(shared.mutex);
      ++shared.done;
    } catch (const EndlessMatch& endless) {
      const std::lock_guard lock(shared.mutex);
      if (shared.endlessAt < 0 || pairing < shared.endlessAt) {
        shared.endlessAt = pairing;
        shared.endless.emplace(endless);
      }
      shared.stopped = true;
    }
    shared.changed.notify_one();
    if (afterEach) afterEach();
  }
}

}  // namespace

int DefaultSimulationJobs() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

SimulationTable SimulateOnThreads(const std::vector<Fighter>& fighters, int matchesPerPairing,
                                  std::uint64_t seed, int jobs,
                                  const SimulationProgress& progress) {
  Shared shared(fighters, matchesPerPairing, seed);
  const auto tell = [&] {
    if (!progress) return;
    int done = 0;
    {
      const std::lock_guard lock(shared.mutex);
      done = shared.done;
    }
    progress(done, shared.total);
  };
  jobs = std::clamp(jobs, 1, std::max(1, shared.total));
#ifdef __EMSCRIPTEN__
  // The page's build has no threads (its Simulate runs in a Web Worker of its own).
  jobs = 1;
#endif
  if (jobs == 1) {
    Work(shared, tell);
  } else {
#ifndef __EMSCRIPTEN__
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(jobs));
    for (int t = 0; t < jobs; ++t) threads.emplace_back([&shared] { Work(shared, {}); });
    // The progress is told here, on the calling thread, as the pairings finish.
    std::unique_lock lock(shared.mutex);
    int told = 0;
    while (shared.done < shared.total && !shared.stopped) {
      shared.changed.wait_for(lock, std::chrono::milliseconds(100));
      if (shared.done != told && progress) {
        told = shared.done;
        lock.unlock();
        progress(told, shared.total);
        lock.lock();
      }
    }
    lock.unlock();
    threads.clear();  // joins
#endif
  }
  if (shared.endless) throw *shared.endless;

  SimulationTable table;
  table.fighters = fighters;
  table.matchesPerPairing = matchesPerPairing;
  table.leftWins.reserve(shared.results.size());
  table.rightWins.reserve(shared.results.size());
  for (const PairingResult& result : shared.results) {
    table.leftWins.push_back(result.leftWins);
    table.rightWins.push_back(result.rightWins);
    table.exchanges += result.exchanges;
  }
  return table;
}
