// The screens and notes of a session on the null backend, for comparing
// another front end with it (the web page's test): the game plays to the given
// keys, all typed before it starts, with the given seed, and every screen it
// presents is printed, a screen that repeats the one before it once.
//   brawl_null_screens DATA SEED KEY...
//   brawl_null_screens --record FILE DATA SEED KEY...
//   brawl_null_screens --replay FILE
// A KEY is a character, or one of enter, esc, space, up, down, left, right, f1.
// Each screen is a line "time NS" (when it was shown, on the monotonic clock),
// then a line "screen " and, cell after cell, its code and colour as two hex
// digits each; each note is a line "note FREQUENCY SOUNDING_NS SILENT_NS".
// --record plays the same keys on a virtual clock (a poll with no key left
// waits its whole time at once) and keeps the session in FILE as the game's
// --record does, speed screen shown, no demonstration. --replay plays a
// recording as --replay does, headless, on a virtual clock, and prints its
// screens and notes the same way (the times the session's own); a recording
// the game refuses is said as "FILE:LINE: reason" on standard error, exit 1.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "console/console.h"
#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/system/null_backend.h"
#include "platform/system/steady_clock.h"
#include "recording/checked_recording.h"
#include "recording/headless_replay.h"
#include "recording/recording_file.h"
#include "recording/replay_random.h"
#include "recording/session_keys.h"
#include "recording/whole_write.h"

namespace {

// The screens, printed as they are presented; the null backend takes the keys and keeps the time.
class PrintedScreens final : public Display {
 public:
  void Present(const TextScreen& screen) override { Print(screen, SteadyNow()); }
  void Print(const TextScreen& screen, Nanos at);

 private:
  std::string last_;
};

void PrintedScreens::Print(const TextScreen& screen, Nanos at) {
  std::string line;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      char cellText[8];
      std::snprintf(cellText, sizeof cellText, "%02x%02x", static_cast<unsigned>(cell.code) & 0xFF,
                    static_cast<unsigned>(cell.color) & 0xFF);
      line += cellText;
    }
  }
  if (line == last_) return;
  last_ = line;
  std::printf("time %lld\nscreen %s\n", static_cast<long long>(at.count()), line.c_str());
}

// The notes, printed as they start, between the screens.
class PrintedNotes final : public AudioSink {
 public:
  void Play(const Note& note) override {
    std::printf("note %g %lld %lld\n", static_cast<double>(note.frequency),
                static_cast<long long>(note.sounding.count()),
                static_cast<long long>(note.silent.count()));
  }
};

// The typed keys on a virtual clock: one a poll while they last, then polls
// that wait their whole time at once.
class TypedKeys final : public KeySource {
 public:
  TypedKeys(std::deque<KeyCode> keys, VirtualMachine& machine)
      : keys_(std::move(keys)), machine_(machine) {}
  std::optional<KeyCode> TakeKey(Nanos maxWait) override {
    if (!keys_.empty()) return WaitKey();
    machine_.SleepUntil(machine_.Now() + maxWait);
    return std::nullopt;
  }
  KeyCode WaitKey() override {
    if (keys_.empty()) throw std::runtime_error("the game waits for a key, and none is left");
    KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<KeyCode> keys_;
  VirtualMachine& machine_;
};

int Record(const std::string& path, const std::string& data, std::uint64_t seed,
           std::deque<KeyCode> keys) {
  DiskDataFiles files;
  const DataFileRead read = files.Read(data);
  if (read.outcome != DataFileRead::Outcome::kRead)
    throw std::runtime_error(data + ": " + DataFileReadReason(read));
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  Recording header;
  header.gameVersion = BRAWL_VERSION;
  header.seed = seed;
  header.fighters = read.bytes;
  if (WriteWhole(fd, RecordingHeader(header)) != 0)
    throw std::runtime_error("cannot write " + path);
  VirtualMachine machine;
  PrintedScreens screens;
  PrintedNotes notes;
  machine.onFrame = [&](const TextScreen& screen, Nanos at) { screens.Print(screen, at); };
  machine.onNote = [&](const Note& note, Nanos) { notes.Play(note); };
  TypedKeys typed(std::move(keys), machine);
  RecordingKeys recording(typed, machine, fd, path);
  ReplayRandom random(seed);
  Console con(machine, recording, machine, machine, random, files);
  RunGame(con, data);
  close(fd);
  return 0;
}

int Replay(const std::string& path) {
  DiskDataFiles files;
  const CheckedRecording checked = ReadCheckedRecording(path, files);
  if (!checked.recording) {
    std::fprintf(stderr, "%s: %s\n", checked.Where(path).c_str(), checked.reason.c_str());
    return 1;
  }
  VirtualMachine machine;
  PrintedScreens screens;
  PrintedNotes notes;
  machine.onFrame = [&](const TextScreen& screen, Nanos at) { screens.Print(screen, at); };
  machine.onNote = [&](const Note& note, Nanos) { notes.Play(note); };
  ReplayHeadless(*checked.recording, path, machine);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--replay" && argc == 3) {
    try {
      return Replay(argv[2]);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "brawl_null_screens: %s\n", error.what());
      return 1;
    }
  }
  const bool record = mode == "--record";
  if (record) {
    argv += 2;
    argc -= 2;
  }
  if (argc < 3) {
    std::fputs(
        "usage: brawl_null_screens [--record FILE] DATA SEED KEY...\n"
        "       brawl_null_screens --replay FILE\n",
        stderr);
    return 2;
  }
  const std::map<std::string, KeyCode> kNamed = {
      {"enter", kKeyEnter}, {"esc", kKeyEsc},   {"space", kKeySpace}, {"up", kKeyUp},
      {"down", kKeyDown},   {"left", kKeyLeft}, {"right", kKeyRight}, {"f1", kKeyF1},
  };
  std::deque<KeyCode> keys;
  for (int at = 3; at < argc; ++at) {
    const std::string key = argv[at];
    const auto named = kNamed.find(key);
    keys.push_back(named != kNamed.end() ? named->second : key);
  }
  try {
    if (record) return Record(argv[0], argv[1], std::stoull(argv[2]), std::move(keys));
    NullBackend backend(keys);
    PrintedScreens screens;
    PrintedNotes notes;
    ReplayRandom random(std::stoull(argv[2]));
    DiskDataFiles files;
    Console con(screens, backend, backend, notes, random, files);
    RunGame(con, argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "brawl_null_screens: %s\n", error.what());
    return 1;
  }
  return 0;
}
