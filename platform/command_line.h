// The program's command line: brawlomatic [--data FILE] [--mute] [--help] [--version].
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kBadUsage };
  Action action = Action::kPlay;
  std::string dataPath = "gameplay.dat";  // read from the current directory
  bool mute = false;
  std::string error;  // what was wrong, for kBadUsage
};

// The arguments after the program name. --help and --version win over what
// follows them; the first wrong argument makes the whole line bad usage.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text, ending in a line end.
std::string UsageText();
