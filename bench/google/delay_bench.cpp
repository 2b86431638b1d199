// How closely the game's pacing keeps to its nominal length on the real
// monotonic clock, through the wait the game really uses (input and signals
// until a deadline), and how little of the processor it takes while it waits.
// Counters: wall/nominal is the time taken over the ticks asked for (1 is
// exact); cpu/wall is the processor time over the time taken (0 is idle).
#include <benchmark/benchmark.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "console/console.h"
#include "console/delay.h"
#include "console/random_source.h"
#include "platform/system/data_files.h"
#include "platform/system/null_backend.h"
#include "platform/system/signal_notes.h"
#include "platform/system/signal_wait.h"
#include "platform/system/steady_clock.h"
#include "screens/speed_screen.h"

namespace {

// No terminal, no sound, the real clock: its waits are the terminal's own
// (platform/system/signal_wait.h), on the monotonic clock, heeding the signal notes.
struct RealConsole {
  NullBackend backend;
  SeededRandom random;
  DiskDataFiles dataFiles;
  Console con{backend, backend, backend, backend, random, dataFiles};
};

double Seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Runs `run` once per iteration and reports the pacing counters.
template <typename Run>
void MeasurePacing(benchmark::State& state, long ticksPerRun, Run run) {
  RealConsole real;
  double wall = 0;
  double cpu = 0;
  for (auto _ : state) {
    const double wallStart = Seconds(CLOCK_MONOTONIC);
    const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    run(real.con);
    cpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    wall += Seconds(CLOCK_MONOTONIC) - wallStart;
  }
  const double nominal = static_cast<double>(state.iterations()) *
                         static_cast<double>(ticksPerRun) *
                         std::chrono::duration<double>(kDelayTick).count();
  state.counters["wall/nominal"] = wall / nominal;
  state.counters["cpu/wall"] = cpu / wall;
  state.counters["nominal_ms"] = nominal * 1e3 / static_cast<double>(state.iterations());
}

const DelaySettings k486 = SettingsForChoice(2);

// The eighteen beats of a hit flying across at the "486" speed, drawn as the
// hit animations draw them: a write, then the beat's wait.
void HitBeats(benchmark::State& state) {
  const float beat = k486.hitStep / 1.2f;
  MeasurePacing(state, 18 * DelayTicks(beat), [beat](Console& con) {
    for (int step = 0; step < 18; ++step) {
      SetColor(con, 14);
      SetCursor(con, 12, 32 + step);
      PrintText(con, " ▬▬▬>"_cp);
      Delay(con, beat);
    }
  });
}
BENCHMARK(HitBeats)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same beats, each one timed on its own as after a key poll: how far a
// single sleep overshoots its deadline.
void SeparateHitBeats(benchmark::State& state) {
  const float beat = k486.hitStep / 1.2f;
  MeasurePacing(state, 18 * DelayTicks(beat), [beat](Console& con) {
    for (int step = 0; step < 18; ++step) {
      con.lastDeadline = Nanos{-1};
      Delay(con, beat);
    }
  });
}
BENCHMARK(SeparateHitBeats)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

// Knockout frame steps at the "486" speed.
void KnockoutSteps(benchmark::State& state) {
  MeasurePacing(state, 4 * DelayTicks(k486.koStep), [](Console& con) {
    for (int step = 0; step < 4; ++step) {
      SetCursor(con, 14, 40 + step);
      PrintText(con, "☺"_cp);
      Delay(con, k486.koStep);
    }
  });
}
BENCHMARK(KnockoutSteps)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Sleeps to a deadline `state.range(0)` microseconds ahead once per iteration,
// with `sleepUntil`, and reports how far past it the sleeps ended.
template <typename SleepUntil>
void MeasureLateness(benchmark::State& state, SleepUntil sleepUntil) {
  const Nanos length = std::chrono::microseconds(state.range(0));
  Nanos latest{0};
  Nanos total{0};
  for (auto _ : state) {
    const Nanos deadline = SteadyNow() + length;
    sleepUntil(deadline);
    const Nanos late = SteadyNow() - deadline;
    latest = std::max(latest, late);
    total += late;
  }
  const auto ms = [](Nanos n) { return std::chrono::duration<double, std::milli>(n).count(); };
  state.counters["late_ms_mean"] = ms(total) / static_cast<double>(state.iterations());
  state.counters["late_ms_most"] = ms(latest);
}

// Single waits of one length (the argument, in microseconds) through the real
// wait path: how far past its deadline a wait ends. Poll's own timeout would
// add the kernel's slack of 0.1 % of the wait.
void WaitsOfOneLength(benchmark::State& state) {
  NullBackend backend;
  MeasureLateness(state, [&backend](Nanos deadline) { backend.SleepUntil(deadline); });
}
BENCHMARK(WaitsOfOneLength)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WaitsOfOneLength)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(6)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The machine's own floor, for comparison in the same run: a bare sleep to an
// absolute time on the monotonic clock, with the least timer slack, no file
// watched and no game code. What a wait above ends later than this is the
// game's; the rest is the machine waking a sleeping thread.
void BareSleeps(benchmark::State& state) {
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  MeasureLateness(state, [](Nanos deadline) {
    timespec at{};
    at.tv_sec = static_cast<time_t>(deadline.count() / 1'000'000'000);
    at.tv_nsec = static_cast<long>(deadline.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
  });
}
BENCHMARK(BareSleeps)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InstallSignalNotes();  // the waits watch the signal pipe, as in the game
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
