/*
 * Turns the words after the program name into one CommandLine, or into a kBadUsage one holding a
 * message. The kOptions table feeds both of getopt_long's option lists and the error texts, so a
 * name or key is written once. ParseCommandLine works in two passes: a loop takes options one by
 * one and checks each value by itself, then the leftover words and the combinations are judged
 * when the whole line is known, so the order of options seldom matters. Parsing runs on getopt's
 * globals (optind, optarg, optopt), which each call resets first.
 */
#include "app/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "console/outside_text.h"
#include "platform/window/window_font.h"
#include "recording/replay_random.h"

namespace {

// Options without a short form take a key above every character.
enum LongOnlyKey : int {
  // 256 is one above the largest unsigned char, and ShortOptions relies on that to tell the two
  // kinds of key apart. kCheckKey shares the value, and the keys after it count up from there.
  kFirstLongOnly = 256,
  kCheckKey = kFirstLongOnly,
  kSimulateKey,
  kCsvKey,
  kJobsKey,
  kListKey,
  kSeedKey,
  kSpeedKey,
  kDemoKey,
  kWindowKey,
  kFontKey,
  kScaleKey,
  kRecordKey,
  kReplayKey,
  kCastKey,
  kSvgKey,
  kWatchKey,
  kResultsKey,
  kLinkKey,
};

// Every option the game takes. Adding one is a line here and a case in
// ParseCommandLine's switch (and its line in UsageText).
struct OptionRow {
  const char* name;   // the long name, without "--"
  int key;            // the short letter, or a LongOnlyKey
  int argument;       // no_argument, required_argument or optional_argument
  // Must be set on every required_argument row: MissingArgument appends it to a string, which a
  // null pointer would break. The other rows leave it null.
  const char* needs;  // what a missing argument is called in the message
};
// The order shows in one place: an ambiguous abbreviation lists its candidates in table order.
constexpr OptionRow kOptions[] = {
    {"help", 'h', no_argument, nullptr},
    {"version", 'V', no_argument, nullptr},
    {"mute", 'm', no_argument, nullptr},
    {"data", 'd', required_argument, "a file name"},
    {"check", kCheckKey, optional_argument, nullptr},
    {"simulate", kSimulateKey, optional_argument, nullptr},
    {"csv", kCsvKey, optional_argument, nullptr},
    {"jobs", kJobsKey, required_argument, "a number of threads"},
    {"list", kListKey, no_argument, nullptr},
    {"seed", kSeedKey, required_argument, "a whole number"},
    {"speed", kSpeedKey, required_argument, "1, 2 or 3"},
    {"demo", kDemoKey, no_argument, nullptr},
    {"window", kWindowKey, no_argument, nullptr},
    {"font", kFontKey, required_argument, "a font file"},
    {"scale", kScaleKey, required_argument, "a whole number"},
    {"record", kRecordKey, required_argument, "a file name"},
    {"replay", kReplayKey, required_argument, "a file name"},
    {"cast", kCastKey, required_argument, "a file name"},
    {"svg", kSvgKey, required_argument, "a file name"},
    {"watch", kWatchKey, required_argument, "a file name"},
    {"results", kResultsKey, required_argument, "a file name"},
    {"link", kLinkKey, required_argument, "a file name"},
};

// The limit is also spelled out in kScaleError, and the --scale case accepts two digits at most; a
// larger limit has to change all three.
constexpr int kLargestScale = 16;
const char kScaleError[] = "--scale takes a whole number from 1 to 16";

// Seven digits long, which is the length ParseMatches allows; kMatchesError repeats the number.
constexpr int kMostMatches = 1000000;

// --simulate's N: a whole number of matches per pairing.
std::optional<int> ParseMatches(const std::string& text) {
  // The length and digit tests come before std::stoi so that it can't throw: at most 9999999
  // reaches it, which fits an int. Signs and spaces are refused too. Leading zeros count towards
  // the length, so "0000005" is 5 but "00000005" is refused.
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int matches = std::stoi(text);
  // What the digit test lets through but the range does not: "0", and 1000001 to 9999999.
  if (matches < 1 || matches > kMostMatches) return std::nullopt;
  return matches;
}
const char kMatchesError[] = "--simulate takes a number of matches from 1 to 1000000";

// The tool a line asks for; two of them at once make no sense.
bool SetTool(CommandLine& line, CommandLine::Action tool) {
  // kPlay stands for "no tool yet". Naming the same tool twice is accepted, and on a refusal the
  // line keeps the tool it had. --link goes through here as well, so it also excludes the others.
  if (line.action != CommandLine::Action::kPlay && line.action != tool) return false;
  line.action = tool;
  return true;
}
const char kToolsError[] = "--check, --simulate and --list go one at a time";

// Gives nullptr for a key no row has. The pointer leads into the constant table, so it stays valid
// for the whole run.
const OptionRow* FindByKey(int key) {
  const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                  [key](const OptionRow& row) { return row.key == key; });
  return found == std::end(kOptions) ? nullptr : found;
}

// ":" first: a missing argument comes back as ':' rather than '?'.
std::string ShortOptions() {
  std::string letters = ":";
  for (const OptionRow& row : kOptions) {
    // A long-only key can't be a short letter: cast to char, 256 would become 0 and c_str() would
    // end the list there.
    if (row.key >= kFirstLongOnly) continue;
    letters += static_cast<char>(row.key);
    // One colon means the argument is required, two that it is optional. With the present table
    // the result is ":hVmd:".
    if (row.argument == required_argument) letters += ':';
    if (row.argument == optional_argument) letters += "::";
  }
  return letters;
}

// The third field is null so that getopt_long returns the row's key, instead of storing it
// somewhere and returning 0. The names are borrowed from kOptions, not copied.
std::vector<option> LongOptions() {
  std::vector<option> options;
  for (const OptionRow& row : kOptions)
    options.push_back({row.name, row.argument, nullptr, row.key});
  // getopt_long is given no count; it stops at this all-zero entry.
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// Starts from a fresh CommandLine, so whatever was read before the mistake is dropped and the
// caller gets only the action and the message.
CommandLine BadUsage(const std::string& error) {
  CommandLine line;
  line.action = CommandLine::Action::kBadUsage;
  // The words of the command line are outside text.
  line.error = ShowOutsideText(error);
  return line;
}

// The message for a long option getopt_long did not take: "--xyz" is unknown,
// "--s" may fit several, "--mute=yes" gives an argument to one that takes none.
std::string LongOptionError(const std::string& arg) {
  // Needs an arg that starts with "--". For "--mute=yes" the '=' is at 6, so 4 characters are
  // taken: "mute". Without a '=' the count is npos - 2, which substr cuts to the end of the word.
  const std::string name = arg.substr(2, arg.find('=') - 2);
  std::vector<const OptionRow*> fits;
  for (const OptionRow& row : kOptions) {
    const std::string full = row.name;
    // A full name beats every longer name it begins, so candidates gathered so far are thrown
    // away. getopt_long follows the same rule, and the message has to agree with it.
    if (full == name) {
      fits = {&row};
      break;
    }
    // An abbreviation fits each name it begins: "--s" collects simulate, seed, speed, scale and
    // svg.
    if (full.starts_with(name)) fits.push_back(&row);
  }
  if (fits.size() > 1) {
    std::string error = "option '" + arg + "' is ambiguous; it could be";
    for (const OptionRow* row : fits) error += std::string(" --") + row->name;
    return error;
  }
  // One fit alone doesn't explain the refusal; the '=' and a no_argument row together do. The
  // row's full name is printed, so "--mu=yes" is answered with "--mute takes no argument".
  if (fits.size() == 1 && arg.find('=') != std::string::npos && fits[0]->argument == no_argument)
    return std::string("--") + fits[0]->name + " takes no argument";
  return "unknown option '" + arg + "'";
}

// Serves both an argument that is absent and one that is there but empty, as in "--data=". The
// long name is shown even when the short letter was typed: "-d" gives "--data needs a file name".
std::string MissingArgument(int key) {
  const OptionRow* row = FindByKey(key);
  if (row == nullptr) return "an option needs an argument";
  return std::string("--") + row->name + " needs " + row->needs;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // getopt_long wants a writable argv with the program name first; it may
  // reorder it, so it gets copies.
  std::vector<std::string> words = {"brawlomatic"};
  words.insert(words.end(), args.begin(), args.end());
  // "--li" meant --list before --link came, and still does.
  for (std::string& word : words) {
    if (word == "--") break;
    // With both --list and --link in the table, getopt_long would call "--li" ambiguous. The
    // insertion at 4 makes it "--list", and "--li=x" becomes "--list=x". It has to happen before
    // argv is filled, since a growing string may move its characters.
    if (word == "--li" || word.starts_with("--li=")) word.insert(4, "st");
  }
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // These pointers lead into words, and so do optarg and argv[optind] later on. Neither words nor
  // its strings may change from here until parsing is done.
  for (std::string& word : words) argv.push_back(word.data());
  // The closing null that a real argv has; argc does not count it.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  const std::string shortOptions = ShortOptions();
  const std::vector<option> longOptions = LongOptions();
  CommandLine line;
  optind = 0;  // 0, not 1: glibc starts afresh, forgetting a half-read "-md"
  opterr = 0;  // the messages are ours
  for (;;) {
    // Where getopt_long stood before this call, needed only by the default case to find a refused
    // word.
    const int before = optind;
    const int key =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    // The options are used up; the words that belong to none of them now stand from optind to the
    // end of argv.
    if (key == -1) break;
    switch (key) {
      // Help and version return at once, so the combination rules below are skipped too: "--csv
      // --help" shows the help although --csv lacks its --simulate.
      case 'h':
        line.action = CommandLine::Action::kHelp;
        return line;
      case 'V':
        line.action = CommandLine::Action::kVersion;
        return line;
      case 'm':
        line.mute = true;
        break;
      case 'd':
        // getopt_long accepts an empty argument, but an empty dataPath means that --data was not
        // given, so letting it in would silently ignore the option. The other options that take a
        // file name have the same test.
        if (*optarg == '\0') return BadUsage(MissingArgument('d'));
        line.dataPath = optarg;
        break;
      case kCheckKey:
        if (!SetTool(line, CommandLine::Action::kCheck)) return BadUsage(kToolsError);
        // An optional argument arrives here only when joined by '=', as in "--check=FILE". In
        // "--check FILE" optarg is null and FILE is picked up after the loop.
        if (optarg != nullptr) line.checkPath = optarg;
        break;
      case kSimulateKey:
        if (!SetTool(line, CommandLine::Action::kSimulate)) return BadUsage(kToolsError);
        if (optarg != nullptr) {
          const std::optional<int> matches = ParseMatches(optarg);
          if (!matches) return BadUsage(kMatchesError);
          line.matches = *matches;
        }
        break;
      case kListKey:
        if (!SetTool(line, CommandLine::Action::kList)) return BadUsage(kToolsError);
        break;
      case kCsvKey:
        line.csv = true;
        if (optarg != nullptr) {
          const std::string what = optarg;
          if (what != "matrix" && what != "standings")
            return BadUsage("--csv takes matrix (the default) or standings");
          // Assigned either way, so a later "--csv=matrix" undoes an earlier "--csv=standings".
          line.csvStandings = what == "standings";
        }
        break;
      case kSvgKey:
      case kWatchKey:
      case kResultsKey: {
        if (*optarg == '\0') return BadUsage(MissingArgument(key));
        // The last branch catches whatever key is left, so a case label added above needs a branch
        // of its own here.
        std::string& path = key == kSvgKey     ? line.svgPath
                            : key == kWatchKey ? line.watchPath
                                               : line.resultsPath;
        path = optarg;
        break;
      }
      case kJobsKey: {
        const std::string text = optarg;
        // The order matters: std::stoi runs only on one to four digits, so it neither throws nor
        // overflows. Refusing 0 keeps it free to mean "not given", which the --jobs rule after the
        // loop depends on.
        if (text.empty() || text.size() > 4 ||
            text.find_first_not_of("0123456789") != std::string::npos || std::stoi(text) < 1)
          return BadUsage("--jobs takes a number of threads from 1 to 9999");
        line.jobs = std::stoi(text);
        break;
      }
      case kSeedKey:
        line.seed = ParseSeed(optarg);
        // Tests whether there is a seed, not its value, because 0 is a proper seed.
        if (!line.seed)
          return BadUsage("--seed takes a whole number from 0 to 18446744073709551615");
        break;
      case kSpeedKey:
        // Whole words are compared, so "", "12" and "01" fail. What passes is a single digit,
        // which the subtraction turns into its number: '2' - '0' is 2.
        if (std::string(optarg) != "1" && std::string(optarg) != "2" &&
            std::string(optarg) != "3") {
          return BadUsage("--speed takes 1 (\"286\"), 2 (\"486\") or 3 (\"32bis\")");
        }
        line.speed = optarg[0] - '0';
        break;
      case kDemoKey:
        line.demo = true;
        break;
      case kWindowKey:
        line.window = true;
        break;
      case kFontKey:
        if (*optarg == '\0') return BadUsage(MissingArgument(kFontKey));
        line.fontPath = optarg;
        break;
      case kScaleKey: {
        const std::string text = optarg;
        if (text.empty() || text.size() > 2 ||
            text.find_first_not_of("0123456789") != std::string::npos)
          return BadUsage(kScaleError);
        line.scale = std::stoi(text);
        // Two digits can still be 0 or 17 to 99. A scale of 0 must not pass, as it stands for "not
        // given" in the --font and --scale rule.
        if (line.scale < 1 || line.scale > kLargestScale) return BadUsage(kScaleError);
        break;
      }
      case kRecordKey:
      case kReplayKey:
      case kCastKey: {
        if (*optarg == '\0') return BadUsage(MissingArgument(key));
        std::string& path = key == kRecordKey   ? line.recordPath
                            : key == kReplayKey ? line.replayPath
                                                : line.castPath;
        path = optarg;
        break;
      }
      case kLinkKey:
        if (*optarg == '\0') return BadUsage(MissingArgument(key));
        if (!SetTool(line, CommandLine::Action::kLink))
          return BadUsage("--link goes without --check, --simulate or --list");
        line.linkPath = optarg;
        break;
      case ':':
        // optopt holds the key of the option left without its argument, also for a long one: a
        // line ending in "--jobs" gives kJobsKey and "--jobs needs a number of threads".
        return BadUsage(MissingArgument(optopt));
      default: {
        // The word at fault: getopt_long has moved past it, or is still inside
        // a group of short options such as "-mx".
        const int at = std::min(std::max(optind - 1, before), argc - 1);
        const std::string word = argv[at];
        // A long option is named from the word, because optopt holds no letter for an unknown one.
        // In a group of short ones optopt is the very letter refused.
        if (word.starts_with("--")) return BadUsage(LongOptionError(word));
        return BadUsage("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
      }
    }
  }
  // The game takes no file names or other words of its own, but --check may be
  // followed by the file to check and --simulate by the number of matches.
  if (optind < argc && line.action == CommandLine::Action::kCheck && line.checkPath.empty()) {
    line.checkPath = argv[optind++];
  } else if (optind < argc && line.action == CommandLine::Action::kSimulate &&
             argv[optind][0] >= '0' && argv[optind][0] <= '9') {
    // A word that starts as a number is meant as the count ("1x" too), and
    // is told so rather than called an unknown option.
    const std::optional<int> matches = ParseMatches(argv[optind++]);
    if (!matches) return BadUsage(kMatchesError);
    line.matches = *matches;
  }
  if (optind < argc) return BadUsage("unexpected argument '" + std::string(argv[optind]) + "'");
  // From here on the rules compare options with each other. They wait until now so that "--csv
  // --simulate" works as well as "--simulate --csv". The first rule broken supplies the message.
  if (line.csv && line.action != CommandLine::Action::kSimulate)
    return BadUsage("--csv goes with --simulate");
  if (line.jobs != 0 && line.action != CommandLine::Action::kSimulate)
    return BadUsage("--jobs goes with --simulate");
  if (!line.svgPath.empty() && line.action != CommandLine::Action::kSimulate)
    return BadUsage("--svg goes with --simulate");
  if (!line.watchPath.empty() && line.action != CommandLine::Action::kCheck)
    return BadUsage("--watch goes with --check");
  // --watch brings its own file, so a second one from --check, joined by '=' or as a loose word,
  // is refused.
  if (!line.watchPath.empty() && !line.checkPath.empty())
    return BadUsage("--check --watch FILE checks FILE alone");
  if (!line.resultsPath.empty() && line.action != CommandLine::Action::kPlay)
    return BadUsage("--results is for the game, not for --check, --simulate or --list");
  // Only the options that would otherwise slip through with --link are named here. The rules
  // around this one, which ask for the game, a certain tool or --window, turn away the rest.
  if (line.action == CommandLine::Action::kLink &&
      (!line.dataPath.empty() || line.seed || line.mute))
    return BadUsage("--link takes its file alone");
  if (line.action != CommandLine::Action::kPlay && (line.demo || line.speed != 0))
    return BadUsage("--demo and --speed are for the game, not for --check, --simulate or --list");
  if (line.action != CommandLine::Action::kPlay && line.window)
    return BadUsage("--window is for the game, not for --check, --simulate or --list");
  // Not tied to the action: "--check --font F" gets this message, since the rule above only looks
  // at --window itself.
  if (!line.window && (!line.fontPath.empty() || line.scale != 0))
    return BadUsage("--font and --scale go with --window");
  const bool recordings =
      !line.recordPath.empty() || !line.replayPath.empty() || !line.castPath.empty();
  if (line.action != CommandLine::Action::kPlay && recordings)
    return BadUsage(
        "--record, --replay and --cast are for the game, not for --check, --simulate or --list");
  if (!line.recordPath.empty() && !line.replayPath.empty())
    return BadUsage("--record and --replay go one at a time");
  // --mute, --window and --results are missing from this test on purpose of the rule: they change
  // how a replay is shown or logged, not what the recording holds.
  if (!line.replayPath.empty() &&
      (line.seed || line.speed != 0 || line.demo || !line.dataPath.empty()))
    return BadUsage(
        "a recording holds its seed, speed and fighters: --replay takes no --seed, "
        "--speed, --demo or --data");
  // Only the three together clash; --replay or --cast alone may be used with --window.
  if (!line.replayPath.empty() && !line.castPath.empty() && line.window)
    return BadUsage("--replay with --cast makes the cast without a window");
  return line;
}

// The first part is made a std::string so that kVgaFontPath can be joined with +. The literals
// after it, with BRAWL_INSTALLED_DATA_DIR among them, are glued together by the compiler, so that
// macro must be a quoted string. The default of 1000 matches is typed out here and has to follow
// CommandLine::matches.
std::string UsageText() {
  return std::string(
             "Usage: brawlomatic [OPTION]...\n"
             "A two-player fighting game for the terminal in which the fights play themselves.\n"
             "\n"
             "  -d, --data FILE  read the fighters from FILE\n"
             "  -m, --mute       no sound; the game keeps the same pace\n"
             "  -h, --help       show this help and exit\n"
             "  -V, --version    show the version and exit\n"
             "      --speed N    skip the speed screen: 1 (\"286\"), 2 (\"486\") or 3 (\"32bis\")\n"
             "      --demo       watch: both sides \"Random\", match after match until Esc\n"
             "      --seed S     the same keys replay the same session: chance comes from S,\n"
             "                   not from the clock\n"
             "      --window     play in a window of its own, as a VGA card showed the PC's\n"
             "                   text mode (F11 or Alt+Enter: full screen)\n"
             "      --font FILE  with --window: draw with the TrueType font FILE instead of\n"
             "                   ") +
         kVgaFontPath +
         "\n"
         "      --scale N    with --window: open the window at N times 720x540\n"
         "      --record FILE  keep the session in FILE as it is played: the keys, the\n"
         "                   seed, the speed and the fighters\n"
         "      --replay FILE  play the session kept in FILE again, frame for frame\n"
         "                   (Esc ends it); FILE may be a share link: the page's\n"
         "                   address with its #replay=..., or that part alone\n"
         "      --cast FILE  write what the terminal shows to FILE as an asciicast for\n"
         "                   asciinema; with --replay, at once and with no terminal\n"
         "      --results FILE  add a CSV line to FILE for each match: the time, both\n"
         "                   fighters, the winner, the exchanges and the match's length\n"
         "\n"
         "For people who edit the fighters (no terminal needed):\n"
         "      --check [FILE]  list every problem of FILE (or of the file the game\n"
         "                      would use) as FILE:LINE:COLUMN: error|warning: ...;\n"
         "                      exit 1 when there are errors; FILE may be a recording\n"
         "      --simulate [N]  play N matches (default 1000) of every pairing of the\n"
         "                      roster; print win rates, exchanges, one-sided pairings\n"
         "                      and the win matrix; with --seed S the same on every run\n"
         "      --csv[=standings]  with --simulate: print the win matrix (or the\n"
         "                      standings) as CSV instead\n"
         "      --svg FILE      with --simulate: also draw the win matrix in FILE as an\n"
         "                      SVG heat map\n"
         "      --watch FILE    with --check: check FILE, then again each time it is\n"
         "                      saved, until Ctrl+C\n"
         "      --jobs N        with --simulate: play the pairings on N threads (default:\n"
         "                      one per processor); the same report for any N\n"
         "      --list          print the roster as a table\n"
         "      --link FILE     print the share link (#replay=... or #fighters=...) of a\n"
         "                      recording or a fighter file, to put after the page's\n"
         "                      address\n"
         "\n"
         "Without --data the fighters come from the first gameplay.dat found in:\n"
         "  the current folder,\n"
         "  $XDG_DATA_HOME/brawlomatic (default ~/.local/share/brawlomatic),\n"
         "  each folder of $XDG_DATA_DIRS with /brawlomatic added\n"
         "  (default /usr/local/share:/usr/share),\n"
         "  " BRAWL_INSTALLED_DATA_DIR
         ", where the game was installed.\n"
         "\n"
         "The keys, the fighters' file and the exit statuses: man 6 brawlomatic\n";
}

// Where the install put the licence's text (the web page's build installs none).
#ifndef BRAWL_INSTALLED_LICENCE
#define BRAWL_INSTALLED_LICENCE "the LICENSE file"
#endif

// One literal in pieces: BRAWL_VERSION and BRAWL_INSTALLED_LICENCE must both be quoted strings, as
// no + stands between them and their neighbours.
std::string VersionText() {
  return "brawlomatic " BRAWL_VERSION
         "\n"
         "Copyright (c) 2026 The Brawlomatic authors.\n"
         "MIT licence, in " BRAWL_INSTALLED_LICENCE
         ".\n"
         "This is free software: there is NO WARRANTY, to the extent permitted by law.\n";
}
