// The command line: what each option asks for, and what makes it bad usage.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

struct LineCase {
  std::vector<std::string> args;
  Action action;
  std::string dataPath;
  bool mute;
};

TEST(CommandLine, Options) {
  const std::vector<LineCase> cases = {
      {{}, Action::kPlay, "", false},
      {{"--mute"}, Action::kPlay, "", true},
      {{"--data", "fighters.dat"}, Action::kPlay, "fighters.dat", false},
      {{"--data=my fighters.dat", "--mute"}, Action::kPlay, "my fighters.dat", true},
      {{"--data", "a.dat", "--data", "b.dat"}, Action::kPlay, "b.dat", false},
      {{"--data", "--mute"}, Action::kPlay, "--mute", false},  // a file may have any name
      {{"--help"}, Action::kHelp, "", false},
      {{"--mute", "--version", "--bogus"}, Action::kVersion, "", true},
      // As people type them: short forms, groups, glued arguments, abbreviations.
      {{"-m"}, Action::kPlay, "", true},
      {{"-d", "x.dat"}, Action::kPlay, "x.dat", false},
      {{"-dx.dat"}, Action::kPlay, "x.dat", false},
      {{"-md", "x.dat"}, Action::kPlay, "x.dat", true},
      {{"--mu", "--da", "x.dat"}, Action::kPlay, "x.dat", true},
      {{"-h"}, Action::kHelp, "", false},
      {{"-V"}, Action::kVersion, "", false},
      {{"-mV"}, Action::kVersion, "", true},
      // "--" ends the options: a file named "-m" needs no trick after --data.
      {{"-d", "-m"}, Action::kPlay, "-m", false},
      {{"--mute", "--"}, Action::kPlay, "", true},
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
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-mx"}, "unknown option '-x'"},
      {{"-xm"}, "unknown option '-x'"},
      {{"gameplay.dat"}, "unknown option 'gameplay.dat'"},
      {{"--", "--help"}, "unknown option '--help'"},
      {{"--mute", "--data"}, "--data needs a file name"},
      {{"-d"}, "--data needs a file name"},
      {{"-md"}, "--data needs a file name"},
      {{"--data="}, "--data needs a file name"},
      {{"--data", ""}, "--data needs a file name"},
      {{"--mute=yes"}, "--mute takes no argument"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
      {{"extra", "--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, Action::kBadUsage);
    EXPECT_EQ(line.error, error);
  }
}

// The parser starts afresh on each call, even after one stopped inside a
// group of short options.
TEST(CommandLine, EachLineIsReadAfresh) {
  EXPECT_EQ(ParseCommandLine({"-xm"}).action, Action::kBadUsage);
  const CommandLine line = ParseCommandLine({"-d", "y.dat"});
  EXPECT_EQ(line.action, Action::kPlay);
  EXPECT_EQ(line.dataPath, "y.dat");
  EXPECT_FALSE(line.mute);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option :
       {"--data FILE", "--mute", "--help", "--version", "-d,", "-m,", "-h,", "-V,"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, VersionNamesTheLicence) {
  const std::string version = VersionText();
  EXPECT_TRUE(version.starts_with("brawlomatic " BRAWL_VERSION "\n")) << version;
  EXPECT_NE(version.find("MIT"), std::string::npos) << version;
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 2) << version;
}

}  // namespace
