// The command line: what each option asks for, and what makes it bad usage.
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// One row of the Options test: the arguments as ParseCommandLine takes them, without the program's
// name, and what each field of the result must then hold. An empty list stands for a plain start,
// so it shows the defaults.
struct LineCase {
  std::vector<std::string> args;
  Action action;
  std::string dataPath;
  bool mute;
};

TEST(CommandLine, Options) {
  // The last --data wins, so a.dat then b.dat gives b.dat. Parsing ends at --version: the --bogus
  // after it is not reported, while the --mute before it still counts.
  const std::vector<LineCase> cases = {
      {{}, Action::kPlay, "gameplay.dat", false},
      {{"--mute"}, Action::kPlay, "gameplay.dat", true},
      {{"--data", "fighters.dat"}, Action::kPlay, "fighters.dat", false},
      {{"--data=my fighters.dat", "--mute"}, Action::kPlay, "my fighters.dat", true},
      {{"--data", "a.dat", "--data", "b.dat"}, Action::kPlay, "b.dat", false},
      {{"--data", "--mute"}, Action::kPlay, "--mute", false},  // a file may have any name
      {{"--help"}, Action::kHelp, "gameplay.dat", false},
      {{"--mute", "--version", "--bogus"}, Action::kVersion, "gameplay.dat", true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.dataPath, c.dataPath);
    EXPECT_EQ(line.mute, c.mute);
    EXPECT_EQ(line.error, "");
  }
}

TEST(CommandLine, BadUsageSaysWhatIsWrong) {
  // The first fault decides: --bogus ahead of --help is bad usage. A missing value and an empty
  // one, in either spelling, get the same message.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-m"}, "unknown option '-m'"},
      {{"gameplay.dat"}, "unknown option 'gameplay.dat'"},
      {{"--mute", "--data"}, "--data needs a file name"},
      {{"--data="}, "--data needs a file name"},
      {{"--data", ""}, "--data needs a file name"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, Action::kBadUsage);
    EXPECT_EQ(line.error, error);
  }
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  // "--data FILE" is searched for with its placeholder, so the text must also show that this
  // option takes a value.
  for (const char* option : {"--data FILE", "--mute", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
