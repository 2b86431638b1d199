// The command line on any argument vector: it must never crash; a bad line is
// refused with one line naming what is wrong; what it accepts is within the
// options' bounds; and the same words read twice give the same reading
// (getopt_long's state does not carry over).
// Layout: the arguments, each ended by a zero byte (the last one need not be).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

bool Same(const CommandLine& a, const CommandLine& b) {
  return a.action == b.action && a.dataPath == b.dataPath && a.mute == b.mute &&
         a.error == b.error && a.checkPath == b.checkPath && a.matches == b.matches &&
         a.csv == b.csv && a.seed == b.seed && a.speed == b.speed && a.demo == b.demo &&
         a.window == b.window && a.fontPath == b.fontPath && a.scale == b.scale;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (args.size() == 64) break;
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  if (size == 0 || (args.back().empty() && data[size - 1] == 0)) args.pop_back();

  const CommandLine line = ParseCommandLine(args);
  Require(Same(line, ParseCommandLine(args)));
  if (line.action == CommandLine::Action::kBadUsage) {
    Require(!line.error.empty());
    return 0;
  }
  Require(line.error.empty());
  // --help and --version win over what came before them too.
  if (line.action == CommandLine::Action::kHelp || line.action == CommandLine::Action::kVersion) {
    return 0;
  }
  Require(line.speed >= 0 && line.speed <= 3);
  Require(line.scale >= 0 && line.scale <= 16);
  Require(line.matches >= 1);
  if (!line.window) Require(line.fontPath.empty() && line.scale == 0);
  return 0;
}
