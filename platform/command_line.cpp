/*
 * Reads the arguments in one left-to-right pass into a CommandLine whose defaults stand unless an
 * option changes them; errors come back as a value and are not thrown.
 */
#include "platform/command_line.h"

namespace {
// Starts from a fresh CommandLine, so options already read, such as --mute, are not in the result.
CommandLine BadUsage(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::kBadUsage;
  line.error = std::move(error);
  return line;
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (arg == "--mute") {
      line.mute = true;
    } else if (arg == "--data" || arg.starts_with("--data=")) {
      std::string path;
      if (arg == "--data") {
        if (i + 1 == args.size()) return BadUsage("--data needs a file name");
        // The next argument is the file name even if it looks like an option: --data --mute names
        // a file called --mute.
        path = args[++i];
      } else {
        // Skips the 7 characters of --data=, so --data=a.dat gives a.dat.
        path = arg.substr(7);
      }
      if (path.empty()) return BadUsage("--data needs a file name");
      line.dataPath = path;
    } else {
      return BadUsage("unknown option '" + arg + "'");
    }
  }
  return line;
}

std::string UsageText() {
  return "Usage: brawlomatic [--data FILE] [--mute] [--help] [--version]\n"
         "A two-player fighting game for the terminal in which the fights play themselves.\n"
         "\n"
         "  --data FILE  read the fighters from FILE instead of gameplay.dat\n"
         "               in the current directory\n"
         "  --mute       no sound; the game keeps the same pace\n"
         "  --help       show this help and exit\n"
         "  --version    show the version and exit\n";
}
