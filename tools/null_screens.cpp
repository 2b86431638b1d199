// The screens and notes of a session on the null backend, for comparing
// another front end with it (the web page's test): the game plays to the given
// keys, all typed before it starts, with the given seed, and every screen it
// presents is printed, a screen that repeats the one before it once.
//   brawl_null_screens DATA SEED KEY...
// A KEY is a character, or one of enter, esc, space, up, down, left, right, f1.
// Each screen is a line "time NS" (when it was shown, on the monotonic clock),
// then a line "screen " and, cell after cell, its code and colour as two hex
// digits each; each note is a line "note FREQUENCY SOUNDING_NS SILENT_NS".
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <string>

#include "app/replay_random.h"
#include "console/console.h"
#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/system/null_backend.h"
#include "platform/system/steady_clock.h"

namespace {

// The screens, printed as they are presented; the null backend takes the keys and keeps the time.
class PrintedScreens final : public Display {
 public:
  void Present(const TextScreen& screen) override;

 private:
  std::string last_;
};

void PrintedScreens::Present(const TextScreen& screen) {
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
  std::printf("time %lld\nscreen %s\n", static_cast<long long>(SteadyNow().count()), line.c_str());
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: brawl_null_screens DATA SEED KEY...\n", stderr);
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
