// Brawlomatic's entry point: reads the command line, takes over the terminal,
// wires the terminal, the sound and the random source into the Console and
// plays the game. On every way out the terminal is given back first, and only
// then is anything written for the player to read.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/random_source.h"
#include "core/fighter_file.h"
#include "core/game.h"
#include "platform/audio_output.h"
#include "platform/command_line.h"
#include "platform/data_files.h"
#include "platform/quiet_stderr.h"
#include "platform/signal_notes.h"
#include "platform/terminal.h"
#ifdef BRAWL_ENDLESS_TIES
#include "tests/e2e/endless_ties.h"
#endif

namespace {

// How a game ended, acted on once the terminal is given back.
struct Outcome {
  int status = 0;
  int signal = 0;        // the signal that stopped the game, if one did
  std::string message;   // for standard error
  std::string lastLine;  // written once the terminal is given back
};

Outcome Play(const CommandLine& line) {
  Outcome outcome;
  try {
    // Declared in this order so that the sound closes before the terminal is given back.
    Terminal terminal(ChooseGlyphSet());
    const auto audio = OpenAudio(line.mute);
    SeededRandom random;
    DiskDataFiles dataFiles;
#ifdef BRAWL_ENDLESS_TIES
    SameDraws sameDraws;
    SlowHeeding slowHeeding(terminal);
    Console con(terminal, terminal, slowHeeding, *audio, sameDraws, dataFiles);
#else
    Console con(terminal, terminal, terminal, *audio, random, dataFiles);
#endif
    RunGame(con, line.dataPath);
    outcome.lastLine = terminal.LastLineBytes(kClosingLine);
  } catch (const SignalStop& stop) {
    outcome.signal = stop.signal;
  } catch (const DataFileStop& stop) {
    outcome.status = 1;
    outcome.message = stop.what();
  } catch (const TerminalError& error) {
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

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::printf("brawlomatic %s\n", BRAWL_VERSION);
      return 0;
    case CommandLine::Action::kBadUsage:
      std::fprintf(stderr, "brawlomatic: %s\n%s", line.error.c_str(), UsageText().c_str());
      return 2;
    case CommandLine::Action::kPlay:
      break;
  }

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("brawlomatic: standard input and output must be a terminal\n", stderr);
    return 2;
  }

  Outcome outcome;
  try {
    InstallSignalNotes();
    QuietStderr quiet;
    outcome = Play(line);
  } catch (const std::exception& error) {
    outcome.status = 1;
    outcome.message = error.what();
  }

  if (outcome.signal != 0) return EndBySignal(outcome.signal);
  if (!outcome.message.empty()) std::fprintf(stderr, "brawlomatic: %s\n", outcome.message.c_str());
  std::fputs(outcome.lastLine.c_str(), stdout);
  return outcome.status;
}
