// Brawlomatic's entry point: reads the command line, takes over the terminal,
// wires the terminal, the sound and the random source into the Console and
// plays the game. On every way out the terminal is given back first, and only
// then is anything written for the player to read.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_file_search.h"
#include "app/front_end_modules.h"
#include "app/modder_tools.h"
#include "app/played_ports.h"
#include "app/session_plan.h"
#include "app/session_ports.h"
#include "console/console.h"
#include "console/outside_text.h"
#include "console/random_source.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "modding/data_check_match_length.h"
#include "platform/audio/sound_module.h"
#include "platform/system/background_audio.h"
#include "platform/system/data_files.h"
#include "platform/system/quiet_stderr.h"
#include "platform/system/signal_notes.h"
#include "platform/terminal/terminal.h"
#include "recording/replay_random.h"
#include "recording/share_link.h"

namespace {

#ifdef BRAWL_SOUND_MODULE_FILE
// A test build that looks for the sound under a name no module has.
constexpr const char* kSoundModule = BRAWL_SOUND_MODULE_FILE;
#else
constexpr const char* kSoundModule = kSoundModuleFile;
#endif

// The sound as the game opens it: its module loaded on the opening thread.
BackgroundAudio::Opener SoundOpener() {
  return [] { return LoadSound(kSoundModule); };
}

// How a game ended, acted on once the terminal is given back.
struct Outcome {
  int status = 0;
  int signal = 0;        // the signal that stopped the game, if one did
  std::string message;   // for standard error
  std::string lastLine;  // written once the terminal is given back
};

// Plays a game through `play` and turns every way it can end into an Outcome:
// a signal, a stop of the data file, a front end that cannot be used (status
// 2), the window closed by the player (status 0), any other error (status 1).
template <typename PlayGame>
Outcome Guarded(PlayGame play) {
  Outcome outcome;
  try {
    play(outcome);
  } catch (const WindowClosed&) {
    // The player closed the window: the game is over, as the player wished.
  } catch (const SignalStop& stop) {
    outcome.signal = stop.signal;
  } catch (const DataFileStop& stop) {
    outcome.status = 1;
    outcome.message = stop.what();
  } catch (const TerminalError& error) {
    outcome.status = 2;
    outcome.message = error.what();
  } catch (const WindowError& error) {
    outcome.status = 2;
    outcome.message = error.what();
  } catch (const std::exception& error) {
    outcome.status = 1;
    outcome.message = error.what();
  } catch (...) {
    outcome.status = 1;
    outcome.message = "stopped by an unexpected error";
  }
  return outcome;
}

// Runs the game until Esc, or until a replay ends (its keys used up, or Esc).
void RunSession(Console& con, const std::string& dataPath, const GameOptions& options) {
  try {
    RunGame(con, dataPath, options);
  } catch (const ReplayOver&) {
    // The replay is over: the game ends as after Esc, with its closing line.
  }
}

Outcome Play(const CommandLine& line, const std::string& dataPath, SessionPlan& plan) {
  return Guarded([&](Outcome& outcome) {
    // Declared in this order so that the sound closes before the terminal is given back.
    Terminal terminal(ChooseGlyphSet());
    BackgroundAudio audio(line.mute, SoundOpener());
    DiskDataFiles dataFiles;
    // --record, --replay and --cast wrap the terminal's ports; without them
    // these are the terminal's own. With --seed every reseed takes the next
    // value of the seed's sequence, so that the same keys replay the same session.
    SessionPorts ports(plan, terminal, terminal, terminal, dataFiles);
    Console con(ports.display(), ports.keys(), PlayedClock(ports.clock()), ports.audio(audio),
                PlayedRandom(ports.random()), ports.dataFiles());
    con.matchWatcher = ports.matchWatcher();
    FoldWaits(con, !line.mute);
    RunSession(con, dataPath, ports.options());
    outcome.lastLine = terminal.LastLineBytes(kClosingLine);
    if (line.seed) outcome.lastLine += "Played with --seed " + std::to_string(*line.seed) + "\n";
  });
}

// The game in a window: no terminal is touched, so a desktop launcher can start
// it. The closing line stays in the window until a key, a click or close, and
// goes to standard output too.
// If the display goes away, the display library ends the program at once:
// what standard error held is written out first, and the cause.
Outcome PlayInWindow(const CommandLine& line, const std::string& dataPath, SessionPlan& plan,
                     std::optional<QuietStderr>& quiet) {
  return Guarded([&](Outcome&) {
    WindowSettings settings;
    if (!line.fontPath.empty()) settings.fontPath = line.fontPath;
    settings.scale = line.scale;

    // Declared in this order so that the sound closes before the window.
    LoadedWindow window(settings);
    window.WhenDisplayGone([&quiet](const std::string& cause) {
      if (quiet) quiet->Restore();
      std::fprintf(stderr, "brawlomatic: %s\n", cause.c_str());
      std::fflush(stderr);
    });
    BackgroundAudio audio(line.mute, SoundOpener());
    DiskDataFiles dataFiles;
    SessionPorts ports(plan, window.Screen(), window.Keys(), window.Time(), dataFiles);
    Console con(ports.display(), ports.keys(), ports.clock(), ports.audio(audio), ports.random(),
                ports.dataFiles());
    con.matchWatcher = ports.matchWatcher();
    FoldWaits(con, !line.mute);
    RunSession(con, dataPath, ports.options());
    std::string lastLine = std::string(kClosingLine) + "\n";
    if (line.seed) lastLine += "Played with --seed " + std::to_string(*line.seed) + "\n";
    std::fputs(lastLine.c_str(), stdout);
    std::fflush(stdout);
    window.HoldLastFrame();
  });
}

// Writes --help's or --version's text. A failed write (a full disk, a closed
// pipe) is an error, as in GNU programs, not a quiet success.
int PrintText(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "brawlomatic: write error: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::kHelp:
      return PrintText(UsageText());
    case CommandLine::Action::kVersion:
      return PrintText(VersionText());
    case CommandLine::Action::kBadUsage:
      // The parse wrote the command line's words out as outside text.
      std::fprintf(stderr, "brawlomatic: %s\n%s\n", line.error.c_str(), kTryHelp);
      return 2;
    case CommandLine::Action::kCheck:
    case CommandLine::Action::kSimulate:
    case CommandLine::Action::kList:
    case CommandLine::Action::kLink:
      return RunModderTool(line);
    case CommandLine::Action::kPlay:
      break;
  }

  // The fighters' file is chosen once, before the terminal is touched, so that
  // a game that cannot start says so at once rather than after the title. A
  // replay brings its own fighters.
  DiskDataFiles dataFiles;
  std::string dataPath = LooksLikeShareLink(line.replayPath) ? kLinkSource : line.replayPath;
  if (dataPath.empty()) {
    const DataFileChoice data = ChooseDataFile(ReadDataEnvironment(line.dataPath), dataFiles);
    if (data.path.empty()) {
      // The choice wrote the paths it names out as outside text.
      std::fprintf(stderr, "brawlomatic: %s\n", data.error.c_str());
      return 1;
    }
    dataPath = data.path;
  }

  // --replay with --cast needs no terminal: the cast is made at once.
  const bool castOnly = !line.replayPath.empty() && !line.castPath.empty();
  const bool noTerminal =
      !castOnly && !line.window && (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO));
  const auto refuseWithoutTerminal = [] {
    std::fputs("brawlomatic: standard input and output must be a terminal\n", stderr);
    return 2;
  };
  // Nothing is recorded of a session that cannot start; a recording to
  // replay is checked first, so that its faults are told wherever it is given.
  if (noTerminal && line.replayPath.empty()) return refuseWithoutTerminal();

  // A recording to replay is read and checked, and the files to write are
  // opened, still before the terminal is touched. A write to a pipe whose
  // reader went away, or past the file size limit, is then a write error.
  IgnoreWriteSignals();
  SessionPlan plan = PrepareSession(line, dataPath, dataFiles);
  if (!plan.error.empty()) {
    std::fprintf(stderr, "brawlomatic: %s\n", ShowOutsideText(plan.error).c_str());
    return 1;
  }
  if (castOnly) return MakeCastFromRecording(plan);
  if (noTerminal) return refuseWithoutTerminal();

  // A roster whose matches would last for days is played as the file asks,
  // after a word to read once the game is over.
  if (line.replayPath.empty()) {
    for (const std::string& warning : DayLongMatchWarnings(dataPath))
      std::fprintf(stderr, "brawlomatic: warning: %s\n", ShowOutsideText(warning).c_str());
  }

  Outcome outcome;
  {
    std::optional<QuietStderr> quiet;
    try {
      InstallSignalNotes();
      quiet.emplace();
      outcome =
          line.window ? PlayInWindow(line, dataPath, plan, quiet) : Play(line, dataPath, plan);
    } catch (const std::exception& error) {
      outcome.status = 1;
      outcome.message = error.what();
    }
    // The closing line before what standard error held: on a terminal without
    // an alternate screen it comes on a cleared screen, which would wipe it.
    std::fputs(outcome.lastLine.c_str(), stdout);
    std::fflush(stdout);
  }

  if (outcome.signal != 0) return EndBySignal(outcome.signal);
  // Every message may quote outside text (a file name, a TERM, an item of the
  // fighters' file): what a terminal would act on is written out.
  if (!outcome.message.empty()) {
    std::fprintf(stderr, "brawlomatic: %s\n",
                 ShowOutsideText(outcome.message, LineEnds::kKept).c_str());
  }
  return outcome.status;
}
