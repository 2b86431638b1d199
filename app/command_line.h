// The program's command line, read with getopt_long as GNU programs read theirs:
// what the player asked for, the usage text and the version text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  // kCheck, kSimulate and kList are the tools for people who edit gameplay.dat.
  enum class Action { kPlay, kHelp, kVersion, kBadUsage, kCheck, kSimulate, kList, kLink };
  Action action = Action::kPlay;
  std::string dataPath;  // --data FILE; empty: look for gameplay.dat in the usual places
  bool mute = false;
  std::string error;  // what was wrong, for kBadUsage

  std::string checkPath;              // --check FILE; empty: the file the game would use
  int matches = 1000;                 // --simulate N: matches per pairing
  bool csv = false;                   // --csv: the simulation's matrix as CSV
  bool csvStandings = false;          // --csv=standings: the standings as CSV instead
  std::string svgPath;                // --svg FILE: the win matrix as an SVG picture
  std::string watchPath;              // --check --watch FILE: check again at each save
  int jobs = 0;                       // --jobs N: the simulation's threads; 0: one per processor
  std::optional<std::uint64_t> seed;  // --seed S
  int speed = 0;                      // --speed 1|2|3; 0: ask on the speed screen
  bool demo = false;                  // --demo

  bool window = false;   // --window: the game in a window of its own, in the PC's text mode
  std::string fontPath;  // --font FILE; empty: the VGA font of fonts-pc
  int scale = 0;         // --scale N; 0: the largest size that fits the screen

  std::string recordPath;   // --record FILE: keep the session in FILE
  std::string replayPath;   // --replay FILE or LINK: play the session kept in FILE or a share link
  std::string castPath;     // --cast FILE: what the terminal shows, as an asciicast
  std::string linkPath;     // --link FILE: the share link of a recording or a fighter file
  std::string resultsPath;  // --results FILE: one CSV line a match, added to FILE
};

// The arguments after the program name. --help and --version win over what
// follows them; the first wrong argument makes the whole line bad usage.
// Uses getopt_long's global state, so it is not for two threads at once.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text, ending in a line end.
std::string UsageText();

// The line after a usage error's message, as GNU programs write it.
inline constexpr char kTryHelp[] = "Try 'brawlomatic --help' for more information.";

// What --version prints: the version and the licence, ending in a line end.
std::string VersionText();
