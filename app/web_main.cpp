// Brawlomatic in a web page: reads the address's parameters as the command
// line, wires the page into the Console and plays the game, again and again:
// after the closing line, when the player asks for another game, and with a
// fighter file the player gives the page once the game has checked it.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/data_check.h"
#include "app/replay_random.h"
#include "console/console.h"
#include "console/outside_text.h"
#include "console/random_source.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/web/web_page.h"

namespace {

// The fighters shipped with the page, written into the page's file system before the game starts.
constexpr char kShippedFighters[] = "/gameplay.dat";

// The fighters in use: the game reads `name` in the current folder, which is
// the loaded file's own folder (`loaded` its whole path; empty for the shipped file).
struct Fighters {
  std::string name = kShippedFighters;
  std::string loaded;
};

// Checks a fighter file the player gave the page, as --check does. A file the
// game refuses shows --check's lines and is dropped; the fighters in use stay.
// One the game takes replaces the loaded file before it, so that the page keeps
// one file at most, however many the player tries.
bool AcceptFighters(const std::string& path, Fighters& fighters) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = path.substr(0, slash + 1);
  const std::string name = path.substr(slash + 1);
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
  for (;;) {
    try {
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
