// The window's cost: from nothing to the first frame (the font rendered into
// its 256 glyphs, the window opened, the frame shown), and the processor time
// a match at "486" takes in the window, over its wall time. Goals: the first
// frame in under 100 ms, a match under 1 % of one core. Run it on the display
// to be measured; scripts/bench.sh runs it under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/brawl_bench --benchmark_filter=Window
// SDL's offscreen driver has no way to wait on its events and polls them
// every millisecond, so its cpu/wall says nothing about a real display.
// Counters: cpu/wall (0 is idle), frames/s shown, ms to the first frame, and
// how far past their deadlines the waits of the match ended.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "console/random_source.h"
#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/system/steady_clock.h"
#include "platform/window/window.h"

namespace {

// How often the process's threads have slept so far (each sleep is a wake-up).
long ProcessWakeups() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool CanOpenWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("SDL_VIDEODRIVER") == nullptr) {
    state.SkipWithError(
        "no display: run under Xvfb (see the top of bench/google/window_bench.cpp)");
    return false;
  }
  if (!std::filesystem::exists(kVgaFontPath)) {
    state.SkipWithError("the VGA font is missing: install fonts-pc");
    return false;
  }
  return true;
}

void BM_WindowFirstFrame(benchmark::State& state) {
  if (!CanOpenWindow(state)) return;
  TextScreen screen;
  screen.ChangeColor(1);
  for (int row = 1; row <= 23; ++row) {
    screen.MoveCursor(row, 1);
    screen.Write(std::string(80, '\xB2'));
  }
  double totalMs = 0;
  for (auto _ : state) {
    const Nanos start = SteadyNow();
    Window window(WindowSettings{});
    window.Present(screen);
    totalMs += std::chrono::duration<double, std::milli>(SteadyNow() - start).count();
  }
  state.counters["ms_to_first_frame"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

class Silence final : public AudioSink {
 public:
  void Play(const Note&) override {}
};

// Shows the frames in the window and marks the match: from its first frame
// (the ground on row 15) to the selection screen's return (its title box).
class MatchWatch final : public Display {
 public:
  explicit MatchWatch(Window& window) : window_(window) {}
  void Present(const TextScreen& screen) override {
    window_.Present(screen);
    const bool ground = screen.At(15, 1).code == 176 && screen.At(15, 80).code == 176;
    if (!inMatch && ground && cpuAtStart < 0) {
      inMatch = true;
      cpuAtStart = ProcessCpuSeconds();
      wakeupsAtStart = ProcessWakeups();
      wallAtStart = SteadyNow();
      framesAtStart = window_.FramesShown();
    } else if (inMatch && screen.At(2, 25).code == 205) {
      inMatch = false;
      cpu = ProcessCpuSeconds() - cpuAtStart;
      wakeups = ProcessWakeups() - wakeupsAtStart;
      wall = std::chrono::duration<double>(SteadyNow() - wallAtStart).count();
      frames = window_.FramesShown() - framesAtStart;
    }
  }
  bool inMatch = false;
  double cpuAtStart = -1;
  Nanos wallAtStart{0};
  long framesAtStart = 0;
  long wakeupsAtStart = 0;
  long wakeups = 0;
  double cpu = 0;
  double wall = 0;
  long frames = 0;

 private:
  Window& window_;
};

// The window's clock, with how far past its deadline each wait ended.
class TimedWaits final : public Clock {
 public:
  explicit TimedWaits(Window& window) : window_(window) {}
  Nanos Now() override { return window_.Now(); }
  void SleepUntil(Nanos deadline) override {
    const bool timed = deadline > window_.Now();
    window_.SleepUntil(deadline);
    if (!timed) return;
    const Nanos late = window_.Now() - deadline;
    latest = std::max(latest, late);
    total += late;
    ++waits;
  }
  double SecondsSinceMidnight() override { return window_.SecondsSinceMidnight(); }
  void HeedSignals() override { window_.HeedSignals(); }
  Nanos latest{0};
  Nanos total{0};
  long waits = 0;

 private:
  Window& window_;
};

SDL_Event KeyDown(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  return event;
}

void BM_WindowMatchAt486(benchmark::State& state) {
  if (!CanOpenWindow(state)) return;
  double cpu = 0;
  double wall = 0;
  long frames = 0;
  Nanos latest{0};
  Nanos lateTotal{0};
  long waits = 0;
  long wakeups = 0;
  for (auto _ : state) {
    Window window(WindowSettings{});
    MatchWatch watch(window);
    Silence silence;
    SeededRandom random;
    DiskDataFiles files;
    // Enter starts a match once the title has played; Esc ends the game after it.
    for (SDL_Event event : {KeyDown(SDLK_RETURN), KeyDown(SDLK_ESCAPE)}) SDL_PushEvent(&event);
    TimedWaits clock(window);
    Console con(watch, window, clock, silence, random, files);
    FoldWaits(con, false);  // as the program does, muted
    RunGame(con, BRAWL_DATA_DIR "/gameplay.dat", {.speed = 2});
    latest = std::max(latest, clock.latest);
    lateTotal += clock.total;
    waits += clock.waits;
    cpu += watch.cpu;
    wall += watch.wall;
    frames += watch.frames;
    wakeups += watch.wakeups;
  }
  state.counters["cpu/wall"] = wall > 0 ? cpu / wall : 0;
  state.counters["match_s"] = wall / static_cast<double>(state.iterations());
  state.counters["frames/s"] = wall > 0 ? static_cast<double>(frames) / wall : 0;
  state.counters["wakeups/s"] = wall > 0 ? static_cast<double>(wakeups) / wall : 0;
  const auto ms = [](Nanos n) { return std::chrono::duration<double, std::milli>(n).count(); };
  state.counters["late_ms_mean"] = waits > 0 ? ms(lateTotal) / static_cast<double>(waits) : 0;
  state.counters["late_ms_most"] = ms(latest);
}
BENCHMARK(BM_WindowMatchAt486)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
