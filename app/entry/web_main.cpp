// Brawlomatic in a web page: reads the address's parameters as the command
// line, wires the page into the Console and plays the game, again and again:
// after the closing line, when the player asks for another game, and with a
// fighter file the player gives the page once the game has checked it. A
// recording (given the same way, or fetched by the page for ?replay=URL)
// replays its session instead, as --replay does.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/command_line.h"
#include "console/console.h"
#include "console/outside_text.h"
#include "console/random_source.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "modding/data_check.h"
#include "platform/system/data_files.h"
#include "platform/web/web_page.h"
#include "recording/checked_recording.h"
#include "recording/held_data_file.h"
#include "recording/recording_file.h"
#include "recording/replay_random.h"
#include "recording/replay_steering.h"
#include "recording/session_keys.h"

namespace {

// The fighters shipped with the page, written into the page's file system before the game starts.
constexpr char kShippedFighters[] = "/gameplay.dat";

// Where the page puts the recording it fetched for ?replay=URL (nothing there: the fetch failed).
constexpr char kFetchedRecording[] = "/fetched/recording";

// The fighters in use: the game reads `name` in the current folder, which is
// the loaded file's own folder (`loaded` its whole path; empty for the shipped file).
// With `replay` every game replays that recording, named `replayName`, instead.
struct Fighters {
  std::string name = kShippedFighters;
  std::string loaded;
  std::optional<Recording> replay;
  std::string replayName;
};

// Reads and checks a recording as --replay does; one the game refuses shows
// the command line's message ("FILE:LINE: reason") and is not taken.
bool AcceptRecording(const std::string& path, const std::string& shownName, Fighters& fighters) {
  DiskDataFiles files;
  CheckedRecording checked = ReadCheckedRecording(path, files);
  if (!checked.recording) {
    ShowPageMessage(
        "brawlomatic: " + ShowOutsideText(checked.Where(shownName) + ": " + checked.reason) + "\n");
    return false;
  }
  ShowPageMessage("");
  fighters.replay = std::move(checked.recording);
  fighters.replayName = shownName;
  return true;
}

// Checks a fighter file the player gave the page, as --check does. A file the
// game refuses shows --check's lines and is dropped; the fighters in use stay.
// One the game takes replaces the loaded file before it, so that the page keeps
// one file at most, however many the player tries.
bool AcceptFighters(const std::string& path, Fighters& fighters) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = path.substr(0, slash + 1);
  const std::string name = path.substr(slash + 1);
  // A recording is told from a fighter file by its first line, as --check does;
  // it is kept in memory, and the fighters in use stay for when it is dropped.
  DiskDataFiles files;
  const DataFileRead read = files.Read(path);
  if (read.outcome == DataFileRead::Outcome::kRead && LooksLikeRecording(read.bytes)) {
    const bool taken = AcceptRecording(path, name, fighters);
    std::remove(path.c_str());
    return taken;
  }
  std::string before(4096, '\0');
  if (getcwd(before.data(), before.size()) == nullptr) before = "/";
  before.resize(before.find('\0'));
  // The file is checked and read under its own name, so that the messages
  // name it as the player knows it.
  std::ostringstream report;
  const bool taken = chdir(folder.c_str()) == 0 && RunCheck(name, report) == 0;
  if (!taken) {
    std::remove(path.c_str());
    if (chdir(before.c_str()) != 0) report << "brawlomatic: the fighters in use are lost\n";
    ShowPageMessage(report.str());
    return false;
  }
  ShowPageMessage("");
  if (!fighters.loaded.empty()) std::remove(fighters.loaded.c_str());
  fighters = {.name = name, .loaded = path};
  return true;
}

// Replays the recording on the page: its keys at their polls, its seed, speed,
// demonstration and fighters; Esc ends the replay with the closing line, as the
// program does.
void Replay(WebPage& page, const Recording& recording, const std::string& name) {
  ReplayKeys keys(recording.keys, page, &page);
  // The player steers it as in the terminal: Space, + and -, n and Esc, by
  // key or by the page's controls; each change of pace is shown for a moment
  // in the page's message area.
  ReplaySteering steering(page, page, page, [](const std::string& line) {
    ShowPageNotice("Replay pace: " + line.substr(line.rfind(' ') + 1));
  });
  keys.Steer(&steering);
  SteeredClock clock(page, steering);
  SteeredDisplay display(steering);
  SteeredAudio audio(page, steering);
  ReplayRandom random(recording.seed);
  HeldDataFile held(recording.fighters);
  Console con(display, keys, clock, audio, random, held);
  ShowReplayControls(true);
  try {
    RunGame(con, name, {.speed = recording.speed, .demo = recording.demo});
  } catch (const ReplayOver&) {
    ShowReplayControls(false);
    ClearScreen(con);
    SetColor(con, 7);
    PrintLine(con, std::string_view(kClosingLine));
    // Shown on the page itself, even where Esc came during a skip.
    page.Present(con.screen);
    return;
  }
  ShowReplayControls(false);
}

}  // namespace

int main() {
  const CommandLine line = ParseCommandLine(PageArguments());
  switch (line.action) {
    case CommandLine::Action::kPlay:
      break;
    case CommandLine::Action::kVersion:
      ShowPageMessage(VersionText());
      return 0;
    case CommandLine::Action::kBadUsage:
      ShowPageMessage("brawlomatic: " + ShowOutsideText(line.error) + "\n" + kTryHelp + "\n");
      return 0;
    default:
      ShowPageMessage(UsageText());
      return 0;
  }

  WebPage page;
  DiskDataFiles dataFiles;
  Fighters fighters;
  page.offerFighters = [&](const std::string& path) { return AcceptFighters(path, fighters); };
  // ?replay=URL: the page fetched the file before the game started, or said why it could not.
  if (!line.replayPath.empty() && access(kFetchedRecording, F_OK) == 0) {
    AcceptRecording(kFetchedRecording, line.replayPath, fighters);
    std::remove(kFetchedRecording);
  }
  for (;;) {
    try {
      if (fighters.replay) {
        Replay(page, *fighters.replay, fighters.replayName);
        page.OfferAnotherGame();
      }
      // With ?seed every game replays the seed's session, as the program run again does.
      SeededRandom clockRandom;
      ReplayRandom replayRandom(line.seed.value_or(0));
      RandomSource& random = line.seed ? static_cast<RandomSource&>(replayRandom) : clockRandom;
      Console con(page, page, page, page, random, dataFiles);
      RunGame(con, fighters.name, {.speed = line.speed, .demo = line.demo});
      page.OfferAnotherGame();
    } catch (const PageRestart&) {
      ShowPageMessage("");
    } catch (const std::exception& error) {
      // A data file the game stops on, or a match that cannot end: said on the
      // page, which then offers another game.
      ShowPageMessage("brawlomatic: " + ShowOutsideText(error.what(), LineEnds::kKept));
      try {
        page.OfferAnotherGame();
      } catch (const PageRestart&) {
      }
    }
  }
}
