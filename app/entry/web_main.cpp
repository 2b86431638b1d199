// Brawlomatic in a web page: reads the address's parameters as the command
// line, wires the page into the Console and plays the game, again and again:
// after the closing line, when the player asks for another game, and with a
// fighter file the player gives the page once the game has checked it. A
// recording (given the same way, or fetched by the page for ?replay=URL)
// replays its session instead, as --replay does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "console/console.h"
#include "console/outside_text.h"
#include "console/random_source.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "modding/data_check.h"
#include "platform/system/data_files.h"
#include "platform/web/web_link.h"
#include "platform/web/web_page.h"
#include "recording/checked_recording.h"
#include "recording/held_data_file.h"
#include "recording/recording_file.h"
#include "recording/replay_random.h"
#include "recording/replay_steering.h"
#include "recording/session_keys.h"
#include "recording/share_link_text.h"
#include "recording/whole_write.h"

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

// What the page's address holds: the choices a command line would, each taken
// on its own, so that a wrong one is said and left out and the game still plays.
struct PageChoices {
  CommandLine line;
  std::string messages;  // for the parameters left out, as the command line says them
  bool help = false;
  bool version = false;
};

// True when the parsed line sets no more than the page's own choices.
bool OnlyPageChoices(const CommandLine& line) {
  const CommandLine plain;
  return line.action == CommandLine::Action::kPlay && line.dataPath.empty() && !line.window &&
         line.fontPath.empty() && line.scale == plain.scale && line.recordPath.empty() &&
         line.castPath.empty() && line.csv == plain.csv && line.jobs == plain.jobs &&
         line.matches == plain.matches && line.checkPath.empty();
}

PageChoices ReadPageChoices(const std::vector<std::string>& arguments) {
  PageChoices choices;
  std::vector<std::string> taken;
  for (const std::string& argument : arguments) {
    const CommandLine one = ParseCommandLine({argument});
    switch (one.action) {
      case CommandLine::Action::kBadUsage:
        // The parse wrote the command line's words out as outside text.
        choices.messages += "brawlomatic: " + one.error + "\n" + kTryHelp + "\n";
        break;
      case CommandLine::Action::kHelp:
        choices.help = true;
        break;
      case CommandLine::Action::kVersion:
        choices.version = true;
        break;
      default:
        if (OnlyPageChoices(one)) {
          taken.push_back(argument);
        } else {
          choices.messages += "brawlomatic: " + ShowOutsideText("?" + argument.substr(2)) +
                              " is the command line's, not the page's; ?help lists the page's\n";
        }
    }
  }
  choices.line = ParseCommandLine(taken);
  if (choices.line.action != CommandLine::Action::kPlay) {
    choices.messages += "brawlomatic: " + choices.line.error + "\n";
    choices.line = CommandLine{};
  }
  return choices;
}

// What ?help shows: the page's own parameters.
constexpr char kPageHelp[] =
    "The page takes these in its address,\n"
    "after a ? and joined by & (?speed=1&seed=7):\n"
    "?speed=1|2|3  how fast the game runs, with no\n"
    "              speed screen: 1 \"286\" fastest,\n"
    "              2 \"486\" the usual pace,\n"
    "              3 \"32bis\" slowest\n"
    "?seed=S       S a whole number: the same\n"
    "              fighters for \"Random\", arenas\n"
    "              and blows for the same keys\n"
    "?demo         the matches play on their own\n"
    "              until Esc\n"
    "?mute         no sound (\"Sound on\" turns it\n"
    "              back on)\n"
    "?replay=FILE  replays a recording kept on\n"
    "              this page's own site\n"
    "?help         this text\n";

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
  if (read.outcome == DataFileRead::Outcome::kTooLarge) {
    std::remove(path.c_str());
    ShowPageMessage("brawlomatic: " + ShowOutsideText(name) +
                    ": larger than 1 MiB; a fighter file or a recording is a few kilobytes\n");
    return false;
  }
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
  int status = 1;
  std::string report = chdir(folder.c_str()) == 0 ? CheckReportText(name, status) : std::string();
  const bool taken = status == 0;
  if (!taken) {
    std::remove(path.c_str());
    if (chdir(before.c_str()) != 0) report += "brawlomatic: the fighters in use are lost\n";
    ShowPageMessage(report);
    return false;
  }
  ShowPageMessage("");
  if (!fighters.loaded.empty() && fighters.loaded != path) std::remove(fighters.loaded.c_str());
  fighters = {.name = name, .loaded = path};
  PageFightersInUse(path);
  return true;
}

// The session being played, kept as a recording for the Share control.
constexpr char kSessionRecording[] = "/session.rec";

std::uint64_t ChosenSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32 | device()) % 1'000'000'000'000ull;
}

// The session's recording, its header written: the seed, the speed, the
// demonstration and the fighter file in use. Nothing is kept (fd -1) where the
// fighter file cannot be read; the game then says why itself.
struct SessionFile {
  int fd = -1;
  SessionFile(std::uint64_t seed, const CommandLine& line, const DataFileRead& read) {
    if (read.outcome != DataFileRead::Outcome::kRead) return;
    fd = open(kSessionRecording, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Recording header;
    header.gameVersion = BRAWL_VERSION;
    header.seed = seed;
    header.speed = line.speed;
    header.demo = line.demo;
    header.fighters = read.bytes;
    if (fd >= 0 && WriteWhole(fd, RecordingHeader(header)) != 0) {
      close(fd);
      fd = -1;
    }
  }
  ~SessionFile() {
    if (fd >= 0) close(fd);
  }
  SessionFile(const SessionFile&) = delete;
  SessionFile& operator=(const SessionFile&) = delete;
};

// What the page's share links are read with: the browser's own raw deflate and SHA-256.
LinkTools PageLinkTools() {
  return {.inflate =
              [](std::string_view packed, std::size_t limit) {
                int end = 0;
                Unpacked unpacked;
                unpacked.bytes = PageInflateRaw(packed, limit, end);
                unpacked.end = static_cast<Unpacked::End>(end);
                return unpacked;
              },
          .sha256 = [](std::string_view bytes) { return PageSha256(bytes); }};
}

// A share link in the page's address (#replay=...), read under the checks and
// limits of a recording file. A link that is refused is said, as the program
// says it, and the game plays.
void AcceptLink(const std::string& fragment, Fighters& fighters) {
  const LinkTools tools = PageLinkTools();
  DiskDataFiles files;
  const DataFileRead shipped = files.Read(kShippedFighters);
  CheckedRecording checked = ReadCheckedLink(fragment, tools, shipped.bytes);
  if (!checked.recording) {
    ShowPageMessage("brawlomatic: " +
                    ShowOutsideText(checked.Where(kLinkSource) + ": " + checked.reason) + "\n");
    return;
  }
  fighters.replay = std::move(checked.recording);
  fighters.replayName = kLinkSource;
}

// A fighters link (#fighters=..., from the address or kept in the browser,
// `source` naming it in messages): its file is checked as --check does and
// played with, or its messages are said and the fighters in use stay.
bool AcceptFightersLink(const std::string& fragment, const std::string& source,
                        Fighters& fighters) {
  std::variant<OpenedLink, LinkFault> opened = OpenShareLink(fragment, PageLinkTools());
  if (const LinkFault* fault = std::get_if<LinkFault>(&opened)) {
    const std::string where = fault->line > 0 ? source + ":" + std::to_string(fault->line) : source;
    ShowPageMessage("brawlomatic: " + ShowOutsideText(where + ": " + fault->reason) + "\n");
    return false;
  }
  constexpr char kLinkedFolder[] = "/linked";
  mkdir(kLinkedFolder, 0755);
  const std::string path = std::string(kLinkedFolder) + "/" + source;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool written = fd >= 0 && WriteWhole(fd, std::get<OpenedLink>(opened).text) == 0;
  if (fd >= 0) close(fd);
  return written && AcceptFighters(path, fighters);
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
  // A wrong parameter is said and the game plays without it; ?help and
  // ?version are said beside the game, which plays on too.
  const PageChoices choices = ReadPageChoices(PageArguments());
  const CommandLine& line = choices.line;
  std::string said = choices.messages;
  if (choices.help) said += kPageHelp;
  if (choices.version) said += VersionText();
  if (!said.empty()) ShowPageMessage(said);

  WebPage page;
  DiskDataFiles dataFiles;
  Fighters fighters;
  page.offerFighters = [&](const std::string& path) { return AcceptFighters(path, fighters); };
  // ?replay=URL: the page fetched the file before the game started, or said why it could not.
  if (!line.replayPath.empty() && access(kFetchedRecording, F_OK) == 0) {
    AcceptRecording(kFetchedRecording, line.replayPath, fighters);
    std::remove(kFetchedRecording);
  }
  // #replay=...: a share link replays first; after it the page plays a game of
  // the visitor's own.
  // #fighters=...: a fighter file to play with. Without either, the fighters
  // the visitor loaded last time, kept in the browser; a kept file that is
  // refused is dropped, and said.
  const std::string fragment = PageFragment();
  if (fragment.starts_with("#fighters=")) {
    AcceptFightersLink(fragment, kLinkSource, fighters);
  } else if (LooksLikeShareLink(fragment)) {
    if (!fighters.replay) AcceptLink(fragment, fighters);
  } else if (line.replayPath.empty()) {
    if (const std::string kept = PageKeptFighters();
        !kept.empty() && !AcceptFightersLink(kept, "the kept fighters", fighters)) {
      PageDropKeptFighters();
    }
  }
  for (;;) {
    try {
      if (fighters.replay) {
        Replay(page, *fighters.replay, fighters.replayName);
        // After a link's replay, a game of the visitor's own.
        if (fighters.replayName == kLinkSource) {
          fighters.replay.reset();
          PageAgainLabel("Play yourself");
        }
        page.OfferAnotherGame();
      }
      // With ?seed every game replays the seed's session, as the program run
      // again does; without, a seed is chosen, as --record chooses one. Each
      // game is kept as a recording in the page's memory as it is played, for
      // the page's Share control (share.js).
      const std::uint64_t seed = line.seed.value_or(ChosenSeed());
      ReplayRandom random(seed);
      SessionFile session(seed, line, dataFiles.Read(fighters.name));
      std::optional<RecordingKeys> recordingKeys;
      if (session.fd >= 0) recordingKeys.emplace(page, page, session.fd, kSessionRecording);
      KeySource& keys = recordingKeys ? static_cast<KeySource&>(*recordingKeys) : page;
      Console con(page, keys, page, page, random, dataFiles);
      RunGame(con, fighters.name, {.speed = line.speed, .demo = line.demo});
      // Under the closing line, as the terminal prints it after the game, in the page's words.
      if (!line.seed) page.OfferAnotherGame();
      const std::string seedQuery = "?seed=" + std::to_string(*line.seed);
      const std::string seedLine = "Played with " + seedQuery;
      PrintLine(con, seedLine);
      ShowScreen(con);
      page.OfferAnotherGame(seedLine, seedQuery);
    } catch (const PageRestart&) {
      ShowPageMessage("");
      PageAgainLabel("Play again");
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
