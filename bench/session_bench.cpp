// What reaches the terminal in a whole session, measured on a pseudo-terminal
// for each terminal type: the game plays in this process on the real terminal
// adapter while this program types its keys (speed screen, title, selection
// screen, help screen, a match between two random shipped fighters, Esc) and
// reads what it writes. Reports, per terminal type: bytes per session and per
// match against the strict bound (platform/terminal/terminal_frame.h), write() calls
// per frame, processor time over wall time, wakeups per second on each idle
// screen, the time from start to the complete speed screen with and without a
// sound device, and the pacing of the waits the game really makes.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/random_source.h"
#include "core/game.h"
#include "platform/audio/audio_output.h"
#include "platform/system/data_files.h"
#include "platform/system/signal_notes.h"
#include "platform/system/steady_clock.h"
#include "bench/strict_bound.h"
#include "platform/terminal/terminal.h"

namespace {

using namespace std::chrono_literals;

enum class Shown { kNothing, kSpeed, kSelection, kHelp };

bool Holds(const TextScreen& screen, std::string_view text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (screen.Codes(row, 1, kScreenColumns).find(text) != std::string::npos) return true;
  }
  return false;
}

// Sits between the game and the terminal and counts what every frame costs.
class Meter final : public Display, public KeySource, public Clock {
 public:
  explicit Meter(Terminal& terminal) : terminal_(terminal) {}

  void Present(const TextScreen& screen) override {
    const std::size_t bound =
        StrictBoundBytes(terminal_.Picture(), screen, terminal_.Capabilities());
    const long bytesBefore = terminal_.BytesWritten();
    const long writesBefore = terminal_.Writes();
    terminal_.Present(screen);
    const long bytes = terminal_.BytesWritten() - bytesBefore;
    const long writes = terminal_.Writes() - writesBefore;
    if (bytes > 0) {
      ++frames;
      frameWrites += writes;
      mostWrites = std::max(mostWrites, writes);
    }
    sentBytes += bytes;
    boundBytes += static_cast<long>(bound);
    if (inMatch) {
      matchBytes += bytes;
      matchBound += static_cast<long>(bound);
    }
    if (firstFrame.count() == 0 && Holds(screen, "Your computer speed is"))
      firstFrame = SteadyNow();
    if (Holds(screen, "Your computer speed is"))
      shown = Shown::kSpeed;
    else if (Holds(screen, "F1 - Brings up this screen"))
      shown = Shown::kHelp;
    else if (Holds(screen, "Name:"))
      shown = Shown::kSelection;
    else
      shown = Shown::kNothing;
  }
  std::optional<KeyCode> TakeKey(Nanos maxWait) override {
    auto key = terminal_.TakeKey(maxWait);
    if (inMatch) {
      inMatch = false;  // the selection loop polls again: the match is over
      matchesPlayed++;
    }
    if (key && *key == kKeyEnter) {
      inMatch = true;
      matchCpuStart = ProcessCpu();
      matchWallStart = SteadyNow();
    }
    if (!inMatch && matchWallStart.count() > 0 && matchWall.count() == 0) {
      matchCpu = ProcessCpu() - matchCpuStart;
      matchWall = SteadyNow() - matchWallStart;
    }
    return key;
  }
  KeyCode WaitKey() override { return terminal_.WaitKey(); }
  Nanos Now() override { return terminal_.Now(); }
  void SleepUntil(Nanos deadline) override {
    const Nanos start = terminal_.Now();
    terminal_.SleepUntil(deadline);
    const Nanos end = terminal_.Now();
    if (deadline > start) {
      asked += deadline - start;
      taken += end - start;
      latest = std::max(latest, end - deadline);
      lateness.push_back(end - deadline);
      ++waits;
    }
  }
  double SecondsSinceMidnight() override { return terminal_.SecondsSinceMidnight(); }
  void HeedSignals() override { terminal_.HeedSignals(); }

  static Nanos ProcessCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + Nanos(ts.tv_nsec);
  }

  std::atomic<Shown> shown{Shown::kNothing};
  std::atomic<bool> inMatch{false};
  std::atomic<int> matchesPlayed{0};
  Nanos firstFrame{0};
  long frames = 0, frameWrites = 0, mostWrites = 0;
  long sentBytes = 0, boundBytes = 0, matchBytes = 0, matchBound = 0;
  Nanos asked{0}, taken{0}, latest{0};
  std::vector<Nanos> lateness;  // of each wait, past its deadline
  long waits = 0;
  Nanos matchCpuStart{0}, matchWallStart{0}, matchCpu{0}, matchWall{0};

 private:
  Terminal& terminal_;
};

// Voluntary context switches of every thread but this one: how often the game woke.
long GameWakeups() {
  const std::string self = std::to_string(syscall(SYS_gettid));
  long total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
  }
  return total;
}

Nanos ThreadCpu() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return std::chrono::seconds(ts.tv_sec) + Nanos(ts.tv_nsec);
}

struct Pty {
  int master = -1;
  int slave = -1;
  std::string read;
  Pty() {
    openpty(&master, &slave, nullptr, nullptr, nullptr);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(slave, TIOCSWINSZ, &size);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    close(master);
    close(slave);
  }
  // Reads what the game wrote for `span`, as a terminal would.
  void Drain(Nanos span) {
    const Nanos end = SteadyNow() + span;
    do {
      pollfd p{master, POLLIN, 0};
      poll(&p, 1, 5);
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        read.append(buffer, static_cast<std::size_t>(n));
      }
    } while (SteadyNow() < end);
  }
  void Type(std::string_view keys) {
    [[maybe_unused]] auto n = write(master, keys.data(), keys.size());
  }
  bool WaitFor(const std::function<bool()>& ready, Nanos most) {
    const Nanos end = SteadyNow() + most;
    while (!ready()) {
      if (SteadyNow() > end) return false;
      Drain(5ms);
    }
    return true;
  }
};

struct Game {
  std::thread thread;
  std::atomic<bool> done{false};
  std::atomic<bool> started{false};
  std::string error;
  Nanos start{0};
  Meter* meter = nullptr;
  long sessionBytes = 0;
};

// Starts the game on the pty as main does: the terminal, the sound, the random source.
void Start(Game& game, Pty& pty, const std::string& type, bool mute) {
  game.start = SteadyNow();
  game.thread = std::thread([&game, &pty, type, mute] {
    try {
      Terminal terminal(GlyphSet::kUnicode, TerminalOptions{pty.slave, pty.slave, type, false});
      BackgroundAudio audio(mute);
      SeededRandom random;
      DiskDataFiles dataFiles;
      // The meter outlives the terminal, for the report; a benchmark may keep it.
      auto* meter = new Meter(terminal);
      game.meter = meter;
      game.started = true;
      Console con(*meter, *meter, *meter, audio, random, dataFiles);
      try {
        RunGame(con, BRAWL_DATA_DIR "/gameplay.dat");
      } catch (const SignalStop&) {
      }
      game.sessionBytes = terminal.BytesWritten();
    } catch (const std::exception& error) {
      game.error = error.what();
    }
    game.done = true;
  });
}

double IdleWakeupsPerSecond(Pty& pty) {
  const long before = GameWakeups();
  const Nanos start = SteadyNow();
  pty.Drain(2s);
  return static_cast<double>(GameWakeups() - before) /
         std::chrono::duration<double>(SteadyNow() - start).count();
}

Nanos Percentile(std::vector<Nanos> values, double fraction) {
  if (values.empty()) return Nanos{0};
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[at];
}

double Ms(Nanos n) {
  return std::chrono::duration<double, std::milli>(n).count();
}

// The whole session on one terminal type, muted or with a sound device of
// SDL's `driver`.
void Session(const std::string& type, const char* driver = nullptr) {
  if (driver != nullptr) setenv("SDL_AUDIODRIVER", driver, 1);
  const std::string label = driver == nullptr ? type : type + " + " + driver + " sound";
  Pty pty;
  Game game;
  Start(game, pty, type, driver == nullptr);
  pty.WaitFor([&] { return game.started.load() || game.done.load(); }, 5s);
  if (game.done) {
    std::printf("%-16s cannot start: %s\n", label.c_str(), game.error.c_str());
    game.thread.join();
    return;
  }
  Meter& meter = *game.meter;
  const auto shown = [&](Shown s) { return [&meter, s] { return meter.shown.load() == s; }; };
  const Nanos wallStart = SteadyNow();
  const Nanos cpuStart = Meter::ProcessCpu() - ThreadCpu();
  pty.WaitFor(shown(Shown::kSpeed), 5s);
  const double speedIdle = IdleWakeupsPerSecond(pty);
  pty.Type("1");
  pty.WaitFor(shown(Shown::kSelection), 60s);
  pty.Drain(200ms);
  const double selectionIdle = IdleWakeupsPerSecond(pty);
  pty.Type("\x1bOP");  // F1
  pty.WaitFor(shown(Shown::kHelp), 10s);
  pty.Drain(200ms);
  const double helpIdle = IdleWakeupsPerSecond(pty);
  pty.Type("\x1b");
  pty.WaitFor(shown(Shown::kSelection), 10s);
  pty.Drain(100ms);
  pty.Type("\r");
  pty.WaitFor([&] { return meter.matchesPlayed.load() > 0; }, 300s);
  pty.Drain(200ms);
  pty.Type("\x1b");
  pty.WaitFor([&] { return game.done.load(); }, 10s);
  const Nanos wall = SteadyNow() - wallStart;
  const Nanos cpu = Meter::ProcessCpu() - ThreadCpu() - cpuStart;
  game.thread.join();
  const Meter& m = *game.meter;
  std::printf(
      "%-16s session %7ld B / bound %7ld B = %.3f   match %6ld B / bound %6ld B = %.3f\n"
      "%-16s writes per frame %.3f (most %ld, %ld frames)   cpu/wall session %.4f, match %.4f\n"
      "%-16s wakeups/s idle: speed %.1f, selection %.1f, help %.1f   speed screen after %.1f ms\n"
      "%-16s pacing: %ld waits, taken/asked %.5f, latest %.3f ms past a deadline"
      " (99 %% within %.3f ms, %ld past 0.2 ms)\n",
      label.c_str(), game.sessionBytes, m.boundBytes,
      static_cast<double>(game.sessionBytes) / static_cast<double>(std::max(1L, m.boundBytes)),
      m.matchBytes, m.matchBound,
      static_cast<double>(m.matchBytes) / static_cast<double>(std::max(1L, m.matchBound)), "",
      static_cast<double>(m.frameWrites) / static_cast<double>(std::max(1L, m.frames)),
      m.mostWrites, m.frames, Ms(cpu) / Ms(wall), Ms(m.matchCpu) / std::max(1e-9, Ms(m.matchWall)),
      "", speedIdle, selectionIdle, helpIdle, Ms(m.firstFrame - game.start), "", m.waits,
      Ms(m.taken) / std::max(1e-9, Ms(m.asked)), Ms(m.latest), Ms(Percentile(m.lateness, 0.99)),
      static_cast<long>(std::count_if(m.lateness.begin(), m.lateness.end(),
                                      [](Nanos late) { return late > 200us; })));
}

// Start to the complete speed screen, and the speed screen's idle wakeups, for one sound set-up.
void FirstFrame(const char* what, const char* driver, bool mute) {
  if (driver != nullptr) {
    setenv("SDL_AUDIODRIVER", driver, 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  std::vector<double> times;
  double idle = 0;
  int threads = 0;
  for (int run = 0; run < 5; ++run) {
    Pty pty;
    Game game;
    Start(game, pty, "xterm-256color", mute);
    pty.WaitFor([&] { return game.started.load() || game.done.load(); }, 5s);
    if (!game.done) {
      pty.WaitFor([&] { return game.meter->firstFrame.count() != 0; }, 5s);
      times.push_back(Ms(game.meter->firstFrame - game.start));
      if (run == 0) {
        pty.Drain(300ms);  // the sound device, where there is one, is open by now
        idle = IdleWakeupsPerSecond(pty);
        threads =
            static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                           std::filesystem::directory_iterator()));
      }
      raise(SIGTERM);
      pty.WaitFor([&] { return game.done.load(); }, 5s);
    }
    game.thread.join();
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "%-34s speed screen after %.1f ms (median of %zu, slowest %.1f)   idle wakeups/s %.1f"
      " (%d threads)\n",
      what, times.empty() ? 0.0 : times[times.size() / 2], times.size(),
      times.empty() ? 0.0 : times.back(), idle, threads);
}

}  // namespace

int main(int argc, char** argv) {
  InstallSignalNotes();
  std::vector<std::string> types = {"xterm-256color", "screen-256color", "linux", "xterm"};
  if (argc > 1) types.assign(argv + 1, argv + argc);
  for (const std::string& type : types) Session(type);
  // Each sound set-up in a process of its own, as a player starts the game:
  // one sound system per process, opened once.
  const auto apart = [](const std::function<void()>& run) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      run();
      std::fflush(stdout);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
  };
  // The same session with sound: the sound device rests on the idle screens.
  apart([] { Session("xterm-256color", "dummy"); });
  apart([] { FirstFrame("--mute", nullptr, true); });
  apart([] { FirstFrame("no sound device (SDL's default)", nullptr, false); });
  apart([] { FirstFrame("a sound device (SDL dummy driver)", "dummy", false); });
  return 0;
}
