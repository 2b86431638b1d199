// The game measured from outside, as a player's terminal sees it: the shipped
// program runs as a child on a pseudo-terminal while this program types its
// keys (speed screen, title, selection screen, help screen, a match between two
// random shipped fighters, Esc) and reads what it writes. Processor time comes
// from the kernel (the child's tasks' run time, and wait4's usage), bytes from
// what the pty delivered, and the strict bound (bench/pty/strict_bound.h) from
// the screens rebuilt from those bytes at the end of each frame the game wrote
// (a burst of bytes followed by 3 ms of quiet, outside a synchronized frame).
// Beside it, in the same run: a bare loop that waits on a timer as the game
// does (bench/timer_loop/timer_loop.cpp), and moon-buggy over a 20 s game.
//   brawl_pty_bench GAME TIMER_LOOP DATA [terminal types...]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/pty/screen_emulator.h"
#include "bench/pty/strict_bound.h"
#include "platform/system/steady_clock.h"
#include "platform/terminal/terminal_capabilities.h"

namespace {

using namespace std::chrono_literals;

double Ms(Nanos n) {
  return std::chrono::duration<double, std::milli>(n).count();
}

struct Spread {
  std::vector<double> values;
  void Add(double v) { values.push_back(v); }
  std::string Text(const char* unit) const {
    if (values.empty()) return "none";
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    char text[96];
    std::snprintf(text, sizeof text, "%.2f/%.2f/%.2f %s", v.front(), v[v.size() / 2], v.back(),
                  unit);
    return text;
  }
  double Median() const {
    std::vector<double> v = values;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
};

// The kernel's account of a process: run time of all its tasks, and how often they slept.
struct TaskUse {
  Nanos cpu{0};
  long wakeups = 0;
};

TaskUse UseOf(pid_t pid) {
  TaskUse use;
  const std::string base = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(base, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long ran = 0;
    if (schedstat >> ran) use.cpu += Nanos(ran);
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) use.wakeups += std::stol(line.substr(24));
    }
  }
  return use;
}

struct Child {
  pid_t pid = -1;
  int master = -1;
  Nanos started{0};
  rusage usage{};
  int status = 0;
};

Child Spawn(const std::vector<std::string>& args, const std::string& type,
            const std::vector<std::pair<std::string, std::string>>& env = {}) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.started = SteadyNow();
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", type.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("NO_COLOR");
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  fcntl(child.master, F_SETFL, fcntl(child.master, F_GETFL) | O_NONBLOCK);
  return child;
}

// Waits for the child's end, with its usage; kills it if it does not end in time.
void Reap(Child& child, Nanos most = 10s) {
  const Nanos end = SteadyNow() + most;
  for (;;) {
    const pid_t done = wait4(child.pid, &child.status, WNOHANG, &child.usage);
    if (done == child.pid) break;
    if (SteadyNow() > end) kill(child.pid, SIGKILL);
    // Keep the pty drained so that the child's last writes do not block it.
    char buffer[4096];
    while (read(child.master, buffer, sizeof buffer) > 0) {
    }
    usleep(1000);
  }
  close(child.master);
}

Nanos UsageCpu(const rusage& u) {
  return std::chrono::seconds(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         std::chrono::microseconds(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// What the game sent, read as a terminal would, with the strict bound of each of its frames.
struct Reader {
  Child& child;
  ScreenEmulator screen;
  TerminalCapabilities caps;
  bool answerSync = false;
  bool answered = false;
  bool terminfoSync = false;  // terminfo's Sync: the game marks frames from the start
  bool counting = false;      // in the match
  long bytes = 0, bound = 0, reads = 0;
  long matchBytes = 0, matchBound = 0, matchReads = 0;
  // Each read of the match: when it came and its bytes (one write of the game each).
  std::vector<std::pair<Nanos, long>> matchWrites;
  ShownWindow last;
  std::vector<int> lastBackgrounds;
  std::string tail;                      // for the synchronized-output query across reads
  static constexpr int kFrameQuiet = 3;  // ms without bytes that end a frame
  bool pending = false;                  // bytes of a frame not yet held against the bound
  bool syncOpen = false;                 // inside a synchronized frame
  std::string syncTail;                  // for its marks across reads
  long frames = 0;

  Reader(Child& c, const TerminalCapabilities& capabilities, bool bce)
      : child(c), screen(25, 80, bce), caps(capabilities) {
    last = screen.Window();
    lastBackgrounds = screen.Backgrounds();
  }

  // The frame as the bound takes it: the cursor not known while it waits at the margin.
  std::size_t BoundSinceLast() {
    ShownWindow now = screen.Window();
    // The marks of synchronized output, where the terminal takes them.
    const bool sync = answered || terminfoSync;
    const std::size_t marks = sync ? std::strlen("\x1b[?2026h\x1b[?2026l") : 0;
    std::size_t b = StrictBoundBytes(last, lastBackgrounds, now, screen.Backgrounds(), caps, marks);
    last = now;
    lastBackgrounds = screen.Backgrounds();
    return b;
  }

  void Pump(Nanos span) {
    const Nanos end = SteadyNow() + span;
    do {
      pollfd p{child.master, POLLIN, 0};
      poll(&p, 1, 2);
      char buffer[65536];
      for (;;) {
        const ssize_t n = read(child.master, buffer, sizeof buffer);
        if (n <= 0) break;
        const std::string_view got(buffer, static_cast<std::size_t>(n));
        screen.Feed(got);
        bytes += n;
        ++reads;
        if (counting) {
          matchBytes += n, ++matchReads;
          matchWrites.emplace_back(SteadyNow(), static_cast<long>(n));
        }
        if (answerSync && !answered) {
          tail += got;
          if (tail.find("\x1b[?2026$p") != std::string::npos) {
            const char answer[] = "\x1b[?2026;2$y";
            [[maybe_unused]] auto w = write(child.master, answer, sizeof answer - 1);
            answered = true;
          }
          if (tail.size() > 64) tail.erase(0, tail.size() - 16);
        }
        pending = true;
        NoteSyncMarks(got);
      }
      // A frame of the game is one write, which the pty may hand over in
      // parts: it has ended when the screen is between sequences, no
      // synchronized frame is open, and nothing more comes for a while (the
      // game's beats are 10 ms apart at the least).
      if (pending && screen.Settled() && !syncOpen) {
        pollfd more{child.master, POLLIN, 0};
        if (poll(&more, 1, kFrameQuiet) == 0) {
          const auto b = static_cast<long>(BoundSinceLast());
          bound += b;
          if (counting) matchBound += b;
          ++frames;
          pending = false;
        }
      }
    } while (SteadyNow() < end);
  }
  // Whether the last mark of synchronized output seen opened a frame.
  void NoteSyncMarks(std::string_view got) {
    syncTail += got;
    const std::size_t open = syncTail.rfind("\x1b[?2026h");
    const std::size_t close = syncTail.rfind("\x1b[?2026l");
    if (open != std::string::npos || close != std::string::npos) {
      syncOpen = open != std::string::npos && (close == std::string::npos || open > close);
    }
    if (syncTail.size() > 16) syncTail.erase(0, syncTail.size() - 7);
  }
  bool WaitFor(const std::function<bool()>& ready, Nanos most) {
    const Nanos end = SteadyNow() + most;
    while (!ready()) {
      if (SteadyNow() > end) return false;
      Pump(2ms);
    }
    return true;
  }
  bool WaitForText(std::string_view text, Nanos most) {
    return WaitFor([&] { return screen.Settled() && screen.Holds(text); }, most);
  }
  void Type(std::string_view keys) {
    [[maybe_unused]] auto n = write(child.master, keys.data(), keys.size());
  }
};

constexpr std::string_view kSpeedDone = "╚════════════════════════════╝";

struct MatchFigures {
  double cpuPerWake = 0;  // µs
  double cpuOverWall = 0;
  double wakesPerSecond = 0;
  long wakeups = 0;
  double seconds = 0;
  long bytes = 0, reads = 0;
  std::vector<std::pair<Nanos, long>> writes;  // the match's, as the pty delivered them
};

struct Paths {
  std::string game, loop, data;
};

// One session on one terminal type, with or without an answer to the synchronized-output query.
MatchFigures Session(const Paths& paths, const std::string& type, bool answerSync,
                     const char* speedKey = "1") {
  const TerminalProfile profile = ReadTerminalProfile(type, -1, GlyphSet::kUnicode, false);
  Child child = Spawn({paths.game, "--mute", "--data", paths.data}, type);
  Reader reader(child, profile.caps, profile.caps.backColorErase);
  reader.answerSync = answerSync;
  reader.terminfoSync = !profile.sequences.syncBegin.empty();
  const std::string label =
      type + (answerSync ? " +sync" : "") +
      (std::strcmp(speedKey, "1") != 0 ? std::string(" key ") + speedKey : "");
  MatchFigures figures;
  if (!reader.WaitForText(kSpeedDone, 10s)) {
    std::printf("%-22s no speed screen\n", label.c_str());
    kill(child.pid, SIGTERM);
    Reap(child);
    return figures;
  }
  // How often the game wakes while a screen waits for a key.
  const auto idle = [&] {
    reader.Pump(200ms);
    const TaskUse start = UseOf(child.pid);
    const Nanos from = SteadyNow();
    reader.Pump(2s);
    return static_cast<double>(UseOf(child.pid).wakeups - start.wakeups) /
           (Ms(SteadyNow() - from) / 1000);
  };
  const double speedIdle = idle();
  reader.Type(speedKey);
  bool ok = reader.WaitForText("Wins:", 90s);
  const double selectionIdle = idle();
  reader.Type("\x1bOP");  // F1
  ok = ok && reader.WaitForText("F1 - Brings up this screen", 10s);
  const double helpIdle = idle();
  reader.Type("\x1b");
  ok = ok && reader.WaitForText("Wins:", 10s);
  reader.Pump(200ms);
  reader.counting = true;
  const TaskUse before = UseOf(child.pid);
  const Nanos wallStart = SteadyNow();
  reader.Type("\r");
  ok = ok && reader.WaitFor([&] { return !reader.screen.Holds("Wins:"); }, 10s);
  ok = ok && reader.WaitForText("Wins:", 300s);
  const TaskUse after = UseOf(child.pid);
  const Nanos wall = SteadyNow() - wallStart;
  reader.counting = false;
  reader.Pump(200ms);
  reader.Type("\x1b");
  reader.Pump(300ms);
  Reap(child);
  figures.wakeups = after.wakeups - before.wakeups;
  figures.seconds = Ms(wall) / 1000;
  figures.cpuPerWake =
      Ms(after.cpu - before.cpu) * 1000 / static_cast<double>(std::max(1L, figures.wakeups));
  figures.cpuOverWall = Ms(after.cpu - before.cpu) / Ms(wall);
  figures.wakesPerSecond = static_cast<double>(figures.wakeups) / figures.seconds;
  figures.bytes = reader.matchBytes;
  figures.reads = reader.matchReads;
  figures.writes = reader.matchWrites;
  std::printf(
      "%-22s session %7ld B / bound %7ld B = %.3f   match %6ld B / bound %6ld B = %.3f"
      " (%ld frames, %ld reads)%s\n"
      "%-22s match %.1f s: cpu/wall %.4f, %.0f wake-ups/s, %.1f us per wake-up;"
      " session cpu %.0f ms, peak %.1f MiB\n"
      "%-22s wake-ups/s idle: speed %.1f, selection %.1f, help %.1f\n",
      label.c_str(), reader.bytes, reader.bound,
      static_cast<double>(reader.bytes) / static_cast<double>(std::max(1L, reader.bound)),
      reader.matchBytes, reader.matchBound,
      static_cast<double>(reader.matchBytes) / static_cast<double>(std::max(1L, reader.matchBound)),
      reader.frames, reader.reads, ok ? "" : "   (the session did not go as scripted)", "",
      figures.seconds, figures.cpuOverWall, figures.wakesPerSecond, figures.cpuPerWake,
      Ms(UsageCpu(child.usage)), static_cast<double>(child.usage.ru_maxrss) / 1024, "", speedIdle,
      selectionIdle, helpIdle);
  if (answerSync && !reader.answered) std::printf("%-22s (the game never asked)\n", "");
  return figures;
}

// The bare loop, on a pty of its own, for as many wake-ups at the match's pace.
double LoopPerWake(const Paths& paths, const MatchFigures& match, bool writes,
                   bool nanosleep = false) {
  const long period = static_cast<long>(1e6 / std::max(1.0, match.wakesPerSecond));
  const long bytes = writes ? match.bytes / std::max(1L, match.reads) : 0;
  const long every = std::max(1L, match.wakeups / std::max(1L, match.reads));
  std::vector<std::string> args = {paths.loop, std::to_string(period),
                                   std::to_string(match.wakeups), std::to_string(bytes),
                                   std::to_string(every)};
  if (nanosleep) args.emplace_back("nanosleep");
  Child child = Spawn(args, "xterm-256color");
  char buffer[65536];
  for (;;) {
    pollfd p{child.master, POLLIN, 0};
    poll(&p, 1, 20);
    const ssize_t n = read(child.master, buffer, sizeof buffer);
    if (n < 0 && errno != EAGAIN) break;
    int status = 0;
    if (n <= 0 && wait4(child.pid, &status, WNOHANG, &child.usage) == child.pid) {
      close(child.master);
      return Ms(UsageCpu(child.usage)) * 1000 /
             static_cast<double>(std::max(1L, child.usage.ru_nvcsw));
    }
  }
  Reap(child);
  return Ms(UsageCpu(child.usage)) * 1000 / static_cast<double>(std::max(1L, child.usage.ru_nvcsw));
}

// The floor for the match itself: clock_nanosleep to each of the match's
// moments that the pty delivered something, and there one write of as many
// bytes, nothing else (bench/timer_loop). Processor per wake-up.
double ReplayPerWake(const Paths& paths, const MatchFigures& match) {
  if (match.writes.empty()) return 0;
  const std::string file =
      std::filesystem::temp_directory_path() / ("brawl-bench-pattern-" + std::to_string(getpid()));
  {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) return 0;
    const Nanos first = match.writes.front().first;
    for (const auto& [at, bytes] : match.writes) {
      std::fprintf(out, "%lld %ld\n",
                   static_cast<long long>(
                       std::chrono::duration_cast<std::chrono::microseconds>(at - first).count()),
                   bytes);
    }
    std::fclose(out);
  }
  Child child = Spawn({paths.loop, "replay", file}, "xterm-256color");
  char buffer[65536];
  double perWake = 0;
  for (;;) {
    pollfd p{child.master, POLLIN, 0};
    poll(&p, 1, 20);
    const ssize_t n = read(child.master, buffer, sizeof buffer);
    if (n < 0 && errno != EAGAIN) break;
    int status = 0;
    if (n <= 0 && wait4(child.pid, &status, WNOHANG, &child.usage) == child.pid) {
      close(child.master);
      child.master = -1;
      break;
    }
  }
  if (child.master >= 0) Reap(child);
  perWake =
      Ms(UsageCpu(child.usage)) * 1000 / static_cast<double>(std::max(1L, child.usage.ru_nvcsw));
  std::filesystem::remove(file);
  return perWake;
}

// moon-buggy over a 20 s game: its processor time over wall time while it plays.
void MoonBuggy(double gameCpuOverWall) {
  const char* path = "/usr/games/moon-buggy";
  if (access(path, X_OK) != 0) {
    std::printf("moon-buggy: not installed (scripts/setup.sh bench)\n");
    return;
  }
  const std::string home = std::filesystem::temp_directory_path() / "brawl-bench-moon-buggy";
  std::filesystem::create_directories(home);
  Child child = Spawn({path}, "xterm-256color", {{"HOME", home}});
  const TerminalProfile profile =
      ReadTerminalProfile("xterm-256color", -1, GlyphSet::kUnicode, false);
  Reader reader(child, profile.caps, true);
  reader.Pump(1s);
  reader.Type(" ");  // the game starts
  reader.Pump(500ms);
  const TaskUse before = UseOf(child.pid);
  const Nanos start = SteadyNow();
  while (SteadyNow() - start < 20s) {
    reader.Type(" ");  // jump now and then
    reader.Pump(700ms);
  }
  const TaskUse after = UseOf(child.pid);
  const Nanos wall = SteadyNow() - start;
  kill(child.pid, SIGTERM);
  Reap(child);
  const double cpuOverWall = Ms(after.cpu - before.cpu) / Ms(wall);
  std::printf(
      "moon-buggy, 20 s game: cpu/wall %.4f, %.0f wake-ups/s, %ld B sent   the game's match: %.4f"
      " (%.2f times moon-buggy's)\n",
      cpuOverWall, static_cast<double>(after.wakeups - before.wakeups) / (Ms(wall) / 1000),
      reader.bytes, gameCpuOverWall, gameCpuOverWall / std::max(1e-9, cpuOverWall));
}

// Exec to exit of --version, 5 runs each, the game's and moon-buggy's.
void Version(const Paths& paths) {
  Spread game, buggy;
  for (int run = 0; run < 5; ++run) {
    for (int which = 0; which < 2; ++which) {
      const char* program = which == 0 ? paths.game.c_str() : "/usr/games/moon-buggy";
      if (which == 1 && access(program, X_OK) != 0) continue;
      const Nanos start = SteadyNow();
      const pid_t pid = fork();
      if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(program, program, which == 0 ? "--version" : "-V", nullptr);
        _exit(127);
      }
      int status = 0;
      rusage usage{};
      wait4(pid, &status, 0, &usage);
      (which == 0 ? game : buggy).Add(Ms(SteadyNow() - start));
    }
  }
  std::printf("--version, exec to exit (min/median/max of 5): %s; moon-buggy -V %s (%.2f times)\n",
              game.Text("ms").c_str(), buggy.Text("ms").c_str(),
              game.Median() / std::max(1e-9, buggy.Median()));
}

// Exec to the complete speed screen, and the peak memory, muted and with a sound device.
void SpeedScreen(const Paths& paths, bool mute) {
  Spread times, peaks;
  const TerminalProfile profile =
      ReadTerminalProfile("xterm-256color", -1, GlyphSet::kUnicode, false);
  for (int run = 0; run < 5; ++run) {
    std::vector<std::string> args = {paths.game, "--data", paths.data};
    if (mute) args.emplace_back("--mute");
    Child child = Spawn(args, "xterm-256color", {{"SDL_AUDIODRIVER", "dummy"}});
    Reader reader(child, profile.caps, true);
    if (reader.WaitForText(kSpeedDone, 10s)) times.Add(Ms(SteadyNow() - child.started));
    reader.Pump(500ms);  // the sound device, where there is one, is open by now
    kill(child.pid, SIGTERM);
    Reap(child);
    peaks.Add(static_cast<double>(child.usage.ru_maxrss) / 1024);
  }
  std::printf("%-28s exec to the complete speed screen %s, peak memory %s\n",
              mute ? "--mute:" : "a sound device (SDL dummy):", times.Text("ms").c_str(),
              peaks.Text("MiB").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: brawl_pty_bench GAME TIMER_LOOP DATA [terminal types...]\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  const Paths paths{argv[1], argv[2], argv[3]};
  std::vector<std::string> types = {"xterm-256color", "screen-256color", "linux", "xterm"};
  if (argc > 4) types.assign(argv + 4, argv + argc);
  MatchFigures first;
  for (const std::string& type : types) {
    for (const bool sync : {false, true}) {
      const MatchFigures figures = Session(paths, type, sync);
      if (first.wakeups == 0) {
        first = figures;
        // The floor, right after the match it is held against.
        const double bare = LoopPerWake(paths, figures, false);
        const double writing = LoopPerWake(paths, figures, true);
        std::printf(
            "%-22s the bare timer loop at the match's pace: %.1f us per wake-up (%.1f writing as"
            " many bytes);\n%-22s the game's %.1f us per wake-up is %.2f times the bare loop's"
            " (%.2f times the writing loop's)\n",
            "", bare, writing, "", figures.cpuPerWake, figures.cpuPerWake / std::max(1e-9, bare),
            figures.cpuPerWake / std::max(1e-9, writing));
        // The floor: clock_nanosleep to absolute deadlines and one write each,
        // at the match's count of wake-ups, pace and bytes per write.
        const double floor = LoopPerWake(paths, figures, true, true);
        std::printf(
            "%-22s the clock_nanosleep floor at the match's pace: %.1f us per wake-up;"
            " the game's is %.2f times it (goal 1.3)\n",
            "", floor, figures.cpuPerWake / std::max(1e-9, floor));
      }
    }
  }
  // The floor replaying each match's own moments and write sizes, at each speed.
  for (const char* key : {"1", "2", "3"}) {
    const MatchFigures figures =
        std::strcmp(key, "1") == 0 ? first : Session(paths, types.front(), false, key);
    const double floor = ReplayPerWake(paths, figures);
    std::printf(
        "%-22s speed key %s: the clock_nanosleep floor replaying the match's %zu writes (their"
        " moments and sizes): %.1f us per wake-up; the game's %.1f us is %.2f times it (goal"
        " 1.3)\n",
        "", key, figures.writes.size(), floor, figures.cpuPerWake,
        figures.cpuPerWake / std::max(1e-9, floor));
  }
  MoonBuggy(first.cpuOverWall);
  Version(paths);
  SpeedScreen(paths, true);
  SpeedScreen(paths, false);
  return 0;
}
