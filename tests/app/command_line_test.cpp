// The command line: what each option asks for, and what makes it bad usage.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// A row is filled by position, so the members must keep the order the table writes them in. There
// is no member for the error: the loop asks each row for an empty one.
struct LineCase {
  std::vector<std::string> args;
  Action action;
  std::string dataPath;
  bool mute;
};

// Lines the parser accepts. A repeated --data keeps the last file, and --data takes the next word
// whatever it looks like. Reading ends at --version: in "--mute --version --bogus" the mute before
// it counts and the unknown word after it goes unreported.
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
    // The checks are shared by all rows, so the trace prints the arguments of the row that failed.
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.dataPath, c.dataPath);
    EXPECT_EQ(line.mute, c.mute);
    // Checked beside the action, since a line could get the right action and still carry a
    // message.
    EXPECT_EQ(line.error, "");
  }
}

// Pins which complaint wins. "--bogus --help" is bad usage because the unknown option is read
// before the help. "extra --bogus" names the option although the stray word stands first, so stray
// words are reported after unknown options. In a group such as "-mx" the message names the one bad
// letter, not the group.
TEST(CommandLine, BadUsageSaysWhatIsWrong) {
  // The last rows hold control characters. ESC comes out as \e, BEL as \x07, and the characters
  // beyond ASCII as code points: the bytes c2 9b become U+009B. The literal before "evil" is split
  // because its first letter is a hex digit and would otherwise be read as part of \xae.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-mx"}, "unknown option '-x'"},
      {{"-xm"}, "unknown option '-x'"},
      {{"gameplay.dat"}, "unexpected argument 'gameplay.dat'"},
      {{"--", "--help"}, "unexpected argument '--help'"},
      {{"--mute", "--data"}, "--data needs a file name"},
      {{"-d"}, "--data needs a file name"},
      {{"-md"}, "--data needs a file name"},
      {{"--data="}, "--data needs a file name"},
      {{"--data", ""}, "--data needs a file name"},
      {{"--mute=yes"}, "--mute takes no argument"},
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
      {{"extra", "--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
      // An abbreviation that fits several options names them all.
      {{"--s"}, "option '--s' is ambiguous; it could be --simulate --seed --speed --scale --svg"},
      {{"--s=2"},
       "option '--s=2' is ambiguous; it could be --simulate --seed --speed --scale --svg"},
      {{"--li=x"}, "--list takes no argument"},
      {{"--lin"}, "--link needs a file name"},
      {{"--link", "a.rec", "--data", "b.dat"}, "--link takes its file alone"},
      {{"--list", "--link", "a.rec"}, "--link goes without --check, --simulate or --list"},
      // The words are quoted with what a terminal would act on written out.
      {{"--\x1b]0;X\a"}, "unknown option '--\\e]0;X\\x07'"},
      {{"-\x1b"}, "unknown option '-\\e'"},
      {{"\x1b[2J\xc2\x9b"}, "unexpected argument '\\e[2JU+009B'"},
      {{"--",
        "\xe2\x80\xae"
        "evil\n"},
       "unexpected argument 'U+202Eevil\\x0a'"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, Action::kBadUsage);
    // The whole message is compared, so rewording one in the parser means changing its rows here
    // too.
    EXPECT_EQ(line.error, error);
  }
}

// The parser starts afresh on each call, even after one stopped inside a
// group of short options.
TEST(CommandLine, EachLineIsReadAfresh) {
  // This call has to come first: it fails at the x while the m of the same group is still unread,
  // which is the leftover the next call must not pick up.
  EXPECT_EQ(ParseCommandLine({"-xm"}).action, Action::kBadUsage);
  const CommandLine line = ParseCommandLine({"-d", "y.dat"});
  EXPECT_EQ(line.action, Action::kPlay);
  EXPECT_EQ(line.dataPath, "y.dat");
  // Mute set here would mean the m left over from "-xm" had reached this second call.
  EXPECT_FALSE(line.mute);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  // The short forms are looked for with their comma. A bare "-d" would also be found inside
  // "--data", and "-m" inside "--mute", so the test would pass with the short form missing from
  // the text.
  for (const char* option :
       {"--data FILE", "--mute", "--help", "--version", "-d,", "-m,", "-h,", "-V,"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, VersionNamesTheLicence) {
  const std::string version = VersionText();
  // BRAWL_VERSION must be a string literal, as the compiler joins it to its neighbours. The line
  // break belongs to the match, so anything added after the version number fails.
  EXPECT_TRUE(version.starts_with("brawlomatic " BRAWL_VERSION "\n")) << version;
  EXPECT_NE(version.find("MIT"), std::string::npos) << version;
  // Where the installed licence is, and that nothing is warranted.
  EXPECT_NE(version.find("MIT licence, in " BRAWL_INSTALLED_LICENCE ".\n"), std::string::npos)
      << version;
  // Just the tail of the path is compared, because the part before it depends on where the build
  // installs.
  EXPECT_TRUE(std::string_view(BRAWL_INSTALLED_LICENCE).ends_with("/share/doc/brawlomatic/LICENSE"))
      << BRAWL_INSTALLED_LICENCE;
  EXPECT_TRUE(version.ends_with("there is NO WARRANTY, to the extent permitted by law.\n"))
      << version;
  // With the line break that ends the text, four breaks mean exactly four complete lines.
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 4) << version;
}

// The options for people who edit, balance or watch.
TEST(CommandLine, ToolAndSessionOptions) {
  // Rows for the tools and the session. Each gives all the fields, so an option that disturbs
  // another's default is noticed as well.
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string checkPath;
    // 1000 is the default and stands in lines that do not simulate, too.
    int matches;
    bool csv;
    // Empty means no --seed was given, which differs from seed 0: the last row gives "--se 0" and
    // expects a seed that is there and is 0.
    std::optional<std::uint64_t> seed;
    // 0 means that no speed was asked for; the option itself takes 1 to 3.
    int speed;
    bool demo;
  };
  // --check and --simulate may take the next word as their value or do without one. "--se" is long
  // enough to mean --seed, as none of the other options in --s goes on with an e.
  const std::vector<Case> cases = {
      {{"--check"}, Action::kCheck, "", 1000, false, {}, 0, false},
      {{"--check", "my.dat"}, Action::kCheck, "my.dat", 1000, false, {}, 0, false},
      {{"--check=my.dat", "--data", "x.dat"}, Action::kCheck, "my.dat", 1000, false, {}, 0, false},
      {{"--simulate"}, Action::kSimulate, "", 1000, false, {}, 0, false},
      {{"--simulate", "500"}, Action::kSimulate, "", 500, false, {}, 0, false},
      {{"--simulate=20", "--csv", "--seed", "9"}, Action::kSimulate, "", 20, true, 9, 0, false},
      {{"--seed=3", "--simulate", "10"}, Action::kSimulate, "", 10, false, 3, 0, false},
      {{"--list"}, Action::kList, "", 1000, false, {}, 0, false},
      {{"--speed", "3"}, Action::kPlay, "", 1000, false, {}, 3, false},
      {{"--demo", "--speed=1", "--seed", "5"}, Action::kPlay, "", 1000, false, 5, 1, true},
      {{"--dem", "--se", "0"}, Action::kPlay, "", 1000, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.checkPath, c.checkPath);
    EXPECT_EQ(line.matches, c.matches);
    EXPECT_EQ(line.csv, c.csv);
    // Compares the optionals themselves: two empty ones are equal, but an empty one does not equal
    // a seed of 0.
    EXPECT_EQ(line.seed, c.seed);
    EXPECT_EQ(line.speed, c.speed);
    EXPECT_EQ(line.demo, c.demo);
  }
}

// Options that take a value or a file of their own, checked one line at a time because each sets
// fields the tables above have no place for.
TEST(CommandLine, TheWatchersAndModdersOptions) {
  const CommandLine standings =
      ParseCommandLine({"--simulate", "--csv=standings", "--svg", "heat.svg"});
  EXPECT_EQ(standings.error, "");
  EXPECT_TRUE(standings.csv);
  // "standings" sets this flag on top of csv, while "matrix" leaves it off, so code that asks for
  // csv alone sees both forms.
  EXPECT_TRUE(standings.csvStandings);
  EXPECT_EQ(standings.svgPath, "heat.svg");
  const CommandLine matrix = ParseCommandLine({"--simulate", "--csv=matrix"});
  EXPECT_TRUE(matrix.csv);
  EXPECT_FALSE(matrix.csvStandings);
  // --check leaves "--watch" alone, since its file is optional; --data, which must have one, would
  // have taken that word. The file then lands in watchPath and checkPath stays empty.
  const CommandLine watch = ParseCommandLine({"--check", "--watch", "my.dat"});
  EXPECT_EQ(watch.action, Action::kCheck);
  EXPECT_EQ(watch.watchPath, "my.dat");
  EXPECT_EQ(watch.checkPath, "");
  const CommandLine results = ParseCommandLine({"--demo", "--results=log.csv"});
  EXPECT_EQ(results.error, "");
  EXPECT_EQ(results.resultsPath, "log.csv");
}

// 0 stands for no --jobs on the line. It cannot be confused with a number given, because "--jobs
// 0" is refused. --jobs may also come before --simulate, so whether the two go together can be
// judged only once the line has been read.
TEST(CommandLine, JobsChooseTheSimulationsThreads) {
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{"--simulate"}, 0},
      {{"--simulate", "--jobs", "1"}, 1},
      {{"--jobs=15", "--simulate", "20"}, 15},
      {{"--simulate", "--jo", "9999"}, 9999},
  };
  for (const auto& [args, jobs] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.action, Action::kSimulate);
    EXPECT_EQ(line.jobs, jobs);
  }
}

// Values out of range and options that do not go together. "--simulate 1x" takes the word as its
// number and refuses it, whereas "--simulate abc" leaves the word over as a stray argument; glued
// on, as in "--simulate=abc", it is a bad number again. The largest seed is 2^64 - 1, the most the
// 64-bit field holds, and "-1" is refused rather than wrapped round to it.
TEST(CommandLine, ToolAndSessionOptionsThatMakeNoSense) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--simulate", "--jobs", "0"}, "--jobs takes a number of threads from 1 to 9999"},
      {{"--simulate", "--jobs=x"}, "--jobs takes a number of threads from 1 to 9999"},
      {{"--simulate", "--jobs", "10000"}, "--jobs takes a number of threads from 1 to 9999"},
      {{"--simulate", "--jobs"}, "--jobs needs a number of threads"},
      {{"--jobs", "2"}, "--jobs goes with --simulate"},
      {{"--list", "--jobs", "2"}, "--jobs goes with --simulate"},
      {{"--simulate", "0"}, "--simulate takes a number of matches from 1 to 1000000"},
      {{"--simulate=abc"}, "--simulate takes a number of matches from 1 to 1000000"},
      {{"--simulate", "1000001"}, "--simulate takes a number of matches from 1 to 1000000"},
      {{"--simulate", "abc"}, "unexpected argument 'abc'"},
      {{"--simulate", "1x"}, "--simulate takes a number of matches from 1 to 1000000"},
      {{"--check", "a.dat", "b.dat"}, "unexpected argument 'b.dat'"},
      {{"--list", "extra"}, "unexpected argument 'extra'"},
      {{"--list", "--simulate"}, "--check, --simulate and --list go one at a time"},
      {{"--check", "--list"}, "--check, --simulate and --list go one at a time"},
      {{"--csv"}, "--csv goes with --simulate"},
      {{"--csv", "--list"}, "--csv goes with --simulate"},
      {{"--seed", "x"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--seed"}, "--seed needs a whole number"},
      {{"--speed", "4"}, "--speed takes 1 (\"286\"), 2 (\"486\") or 3 (\"32bis\")"},
      {{"--speed=12"}, "--speed takes 1 (\"286\"), 2 (\"486\") or 3 (\"32bis\")"},
      {{"--speed"}, "--speed needs 1, 2 or 3"},
      {{"--list", "--demo"},
       "--demo and --speed are for the game, not for --check, --simulate or --list"},
      {{"--s"}, "option '--s' is ambiguous; it could be --simulate --seed --speed --scale --svg"},
      {{"--demo=yes"}, "--demo takes no argument"},
      {{"--simulate", "--csv=rank"}, "--csv takes matrix (the default) or standings"},
      {{"--svg", "m.svg"}, "--svg goes with --simulate"},
      {{"--check", "--svg", "m.svg"}, "--svg goes with --simulate"},
      {{"--simulate", "--svg"}, "--svg needs a file name"},
      {{"--watch", "a.dat"}, "--watch goes with --check"},
      {{"--check", "b.dat", "--watch", "a.dat"}, "--check --watch FILE checks FILE alone"},
      {{"--simulate", "--results", "r.csv"},
       "--results is for the game, not for --check, --simulate or --list"},
      {{"--results="}, "--results needs a file name"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, Action::kBadUsage);
    EXPECT_EQ(line.error, error);
  }
}

// The window's options: the font and the scale only with the window, the scale
// a whole number from 1 to 16.
TEST(CommandLine, WindowOptions) {
  struct Case {
    std::vector<std::string> args;
    bool window;
    std::string fontPath;
    // 0 means no --scale was given; the smallest one accepted is 1.
    int scale;
  };
  // "07" is read as 7, so a leading zero does no harm, and 1 and 16 try both ends of the range.
  const std::vector<Case> cases = {
      {{}, false, "", 0},
      {{"--window"}, true, "", 0},
      {{"--window", "--font", "my font.ttf"}, true, "my font.ttf", 0},
      {{"--font=a.ttf", "--window", "--scale", "1"}, true, "a.ttf", 1},
      {{"--window", "--scale=16"}, true, "", 16},
      {{"--window", "--scale", "07"}, true, "", 7},
      {{"--window", "--demo", "--speed", "2"}, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, "");
    // A window changes where the game is shown, not what is asked for, so the action stays that of
    // a plain game.
    EXPECT_EQ(line.action, Action::kPlay);
    EXPECT_EQ(line.window, c.window);
    EXPECT_EQ(line.fontPath, c.fontPath);
    EXPECT_EQ(line.scale, c.scale);
  }

  // Shared by the rows whose value is there but wrong. An empty "--scale=" is among them, unlike
  // "--data=", which counts as a missing file name; --scale as the last word gets a message of its
  // own.
  const std::string scaleError = "--scale takes a whole number from 1 to 16";
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--window", "--scale", "0"}, scaleError},
      {{"--window", "--scale", "17"}, scaleError},
      {{"--window", "--scale", "100"}, scaleError},
      {{"--window", "--scale", "-1"}, scaleError},
      {{"--window", "--scale", "2x"}, scaleError},
      {{"--window", "--scale="}, scaleError},
      {{"--window", "--scale"}, "--scale needs a whole number"},
      {{"--window", "--font"}, "--font needs a font file"},
      {{"--scale", "2"}, "--font and --scale go with --window"},
      {{"--font", "a.ttf"}, "--font and --scale go with --window"},
      {{"--window", "--list"}, "--window is for the game, not for --check, --simulate or --list"},
      {{"--check", "--window"}, "--window is for the game, not for --check, --simulate or --list"},
      {{"--window=yes"}, "--window takes no argument"},
  };
  for (const auto& [args, error] : bad) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, Action::kBadUsage);
    EXPECT_EQ(line.error, error);
  }
}

TEST(CommandLine, UsageNamesTheToolAndSessionOptions) {
  const std::string usage = UsageText();
  // The placeholders are part of the match: square brackets for a value that may be left out, as
  // with --check, and none where it is required, as with --seed.
  for (const char* option :
       {"--check [FILE]", "--simulate [N]", "--csv", "--list", "--seed S", "--speed N", "--demo"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace

// Recordings and casts: each takes a file; a replay brings its own seed, speed
// and fighters, and with a cast it needs no front end at all.
TEST(CommandLine, RecordingOptions) {
  struct Case {
    std::vector<std::string> args;
    // All three are strings filled by position, so two swapped values in a row would still
    // compile. The order is record, replay, cast.
    std::string record, replay, cast;
  };
  // A seed and a speed may go with --record, and --window and --mute with --replay, since neither
  // of these alters what the recording holds.
  const std::vector<Case> cases = {
      {{"--record", "a.rec"}, "a.rec", "", ""},
      {{"--record=a.rec", "--cast", "a.cast", "--seed", "5", "--speed", "1"},
       "a.rec",
       "",
       "a.cast"},
      {{"--replay", "a.rec"}, "", "a.rec", ""},
      {{"--replay", "a.rec", "--window", "--mute"}, "", "a.rec", ""},
      {{"--replay", "a.rec", "--cast", "b.cast"}, "", "a.rec", "b.cast"},
      {{"--cast", "x.cast", "--window"}, "", "", "x.cast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, "");
    // The alias comes from the unnamed namespace closed above, whose names can still be seen in
    // the rest of the file.
    EXPECT_EQ(line.action, Action::kPlay);
    EXPECT_EQ(line.recordPath, c.record);
    EXPECT_EQ(line.replayPath, c.replay);
    EXPECT_EQ(line.castPath, c.cast);
  }

  // One text answers four different clashes, so it names all four options whichever was typed. The
  // pieces are joined as they stand, and the space at the end of the first keeps the words apart.
  const std::string holds =
      "a recording holds its seed, speed and fighters: --replay takes no --seed, --speed, "
      "--demo or --data";
  const std::string tools =
      "--record, --replay and --cast are for the game, not for --check, --simulate or --list";
  // --replay goes with --window, and so does --cast; it is the three together that are refused.
  const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
      {{"--record"}, "--record needs a file name"},
      {{"--replay="}, "--replay needs a file name"},
      {{"--cast"}, "--cast needs a file name"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay go one at a time"},
      {{"--replay", "a", "--seed", "1"}, holds},
      {{"--replay", "a", "--speed", "2"}, holds},
      {{"--replay", "a", "--demo"}, holds},
      {{"--replay", "a", "--data", "x.dat"}, holds},
      {{"--replay", "a", "--cast", "b", "--window"},
       "--replay with --cast makes the cast without a window"},
      {{"--check", "--replay", "a"}, tools},
      {{"--simulate", "--record", "a"}, tools},
      {{"--list", "--cast", "a"}, tools},
  };
  for (const auto& [args, error] : bad) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CommandLine line = ParseCommandLine(args);
    EXPECT_EQ(line.action, Action::kBadUsage);
    EXPECT_EQ(line.error, error);
  }
}

// --link takes the file to make a share link of; "--li", older than --link, is --list.
TEST(CommandLine, LinkTakesItsFileAndLiStaysList) {
  // The file is required and goes to linkPath, either as the next word or after an equals sign.
  const CommandLine link = ParseCommandLine({"--link", "session.rec"});
  EXPECT_EQ(link.action, Action::kLink);
  EXPECT_EQ(link.linkPath, "session.rec");
  EXPECT_EQ(ParseCommandLine({"--link=x.dat"}).linkPath, "x.dat");
  // "--li" begins both --list and --link and would by the plain rule be ambiguous, as "--s" is. It
  // has to stay --list, while "--lis" fits that option alone and "--lin" means --link.
  EXPECT_EQ(ParseCommandLine({"--li"}).action, Action::kList);
  EXPECT_EQ(ParseCommandLine({"--lis"}).action, Action::kList);
  // After "--" nothing is an option, "--li" included.
  EXPECT_EQ(ParseCommandLine({"--", "--li"}).error, "unexpected argument '--li'");
}
