// The program's command line, read with getopt_long as GNU programs read theirs:
// what the player asked for, the usage text and the version text.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kBadUsage };
  Action action = Action::kPlay;
  std::string dataPath;  // --data FILE; empty: look for gameplay.dat in the usual places
  bool mute = false;
  std::string error;  // what was wrong, for kBadUsage
};

// The arguments after the program name. --help and --version win over what
// follows them; the first wrong argument makes the whole line bad usage.
// Uses getopt_long's global state, so it is not for two threads at once.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text, ending in a line end.
std::string UsageText();

// What --version prints: the version and the licence, ending in a line end.
std::string VersionText();
