// Brawlomatic in a web page: reads the address's parameters as the command
// line, wires the page into the Console and plays the game, again and again:
// after the closing line, when the player asks for another game, and with a
// fighter file the player gives the page once the game has checked it.
#include <unistd.h>

#include <exception>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/data_check.h"
#include "app/replay_random.h"
#include "console/console.h"
#include "console/random_source.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/web/web_page.h"

namespace {

// The fighters shipped with the page, written into the page's file system before the game starts.
constexpr char kShippedFighters[] = "/gameplay.dat";

// Checks a fighter file the player gave the page, as --check does. A file the
// game refuses shows --check's lines; the fighters in use stay.
bool AcceptFighters(const std::string& path, std::string& inUse) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = path.substr(0, slash + 1);
  const std::string name = path.substr(slash + 1);
  std::string before(4096, '\0');
  if (getcwd(before.data(), before.size()) == nullptr) before = "/";
  before.resize(before.find('\0'));
  // The file is checked and read under its own name, so the messages name it as the player knows
  // it.
  if (chdir(folder.c_str()) != 0) return false;
  std::ostringstream report;
  if (RunCheck(name, report) != 0) {
    if (chdir(before.c_str()) != 0)
      ShowPageMessage("brawlomatic: cannot return to the fighters in use");
    ShowPageMessage(report.str());
    return false;
  }
  ShowPageMessage("");
  inUse = name;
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
      ShowPageMessage("brawlomatic: " + line.error + "\n" + UsageText());
      return 0;
    default:
      ShowPageMessage(UsageText());
      return 0;
  }

  WebPage page;
  DiskDataFiles dataFiles;
  std::string fighters = kShippedFighters;
  page.offerFighters = [&](const std::string& path) { return AcceptFighters(path, fighters); };
  for (;;) {
    try {
      // With ?seed every game replays the seed's session, as the program run again does.
      SeededRandom clockRandom;
      ReplayRandom replayRandom(line.seed.value_or(0));
      RandomSource& random = line.seed ? static_cast<RandomSource&>(replayRandom) : clockRandom;
      Console con(page, page, page, page, random, dataFiles);
      RunGame(con, fighters, {.speed = line.speed, .demo = line.demo});
      page.OfferAnotherGame();
    } catch (const PageRestart&) {
      ShowPageMessage("");
    } catch (const std::exception& error) {
      // A data file the game stops on, or a match that cannot end: said on the
      // page, which then offers another game.
      ShowPageMessage(std::string("brawlomatic: ") + error.what());
      try {
        page.OfferAnotherGame();
      } catch (const PageRestart&) {
      }
    }
  }
}
