// --list and --simulate as modders read them: the roster table, and the
// balance report and CSV from the game's own rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/roster.h"
#include "modding/roster_list.h"
#include "modding/simulate_command.h"

namespace {
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The shipped file with one fighter's line replaced, in a file of the test's own.
std::string ShippedFileWith(const std::string& name, const std::string& record) {
  std::ifstream in(kShippedFile);
  std::string text;
  for (std::string line; std::getline(in, line);)
    text += (line.starts_with("\"" + name + "\",") ? record : line) + "\n";
  const auto path = std::filesystem::temp_directory_path() /
                    // Each test runs in a process of its own, side by side with the others:
                    // the process makes the file its own.
                    ("brawl-tools-" + std::to_string(getpid()) + "-" + name + ".dat");
  std::ofstream(path) << text;
  return path.string();
}

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};
ToolRun Simulate(const SimulateRequest& request) {
  std::ostringstream out, err;
  const int status = RunSimulate(request, out, err);
  return {status, out.str(), err.str()};
}
}  // namespace

TEST(RosterList, OneFighterALineInRosterOrderWithItsColoursName) {
  std::ostringstream out, err;
  ASSERT_EQ(RunList(kShippedFile, out, err), 0) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  // A heading, every fighter and "Random", "De-Superman", a blank line and the note.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kRosterSize) + 5)
      << "a heading, every fighter, Random, De-Superman and a note";
  EXPECT_TRUE(lines[0].starts_with(" #  Name ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with(" 1  Tango Ace  ")) << lines[1];
  EXPECT_TRUE(lines[23].starts_with("23  Q V  ")) << lines[23];
  // Zed: 33, 35, 10, colour 7, "-ZZ-", and its three quotes in file order.
  const std::string& zed = lines[7];
  for (const char* part : {"Zed", " 33 ", " 35 ", " 10 ", "7 light grey", "-ZZ-",
                           "\"Zed's dead, baby\"", "\"Too fast to live...\"", "\"Zzzzz...\""}) {
    EXPECT_NE(zed.find(part), std::string::npos) << part << " in " << zed;
  }
  EXPECT_LT(zed.find("\"Zed's dead"), zed.find("\"Zzzzz"));
  // Each of Zed's values under its own heading: the numbers end where their
  // heading ends, the texts start where theirs starts.
  const auto under = [&](const std::string& heading, std::size_t width) {
    const std::size_t at = lines[0].find(heading);
    return at == std::string::npos ? std::string("no heading") : zed.substr(at, width);
  };
  EXPECT_EQ(under("Life", 4), "  33");
  EXPECT_EQ(under("Speed", 5), "   35");
  EXPECT_EQ(under("Damage", 6), "    10");
  EXPECT_EQ(under("Colour", 12), "7 light grey");
  EXPECT_EQ(under("Attack", 4), "-ZZ-");
  EXPECT_EQ(under("First quote", 18), "\"Zed's dead, baby\"");
  EXPECT_EQ(under("Second quote", 21), "\"Too fast to live...\"");
  EXPECT_EQ(under("Third quote", 10), "\"Zzzzz...\"");
  // The glyphs as UTF-8, and every column starting at the same cell.
  EXPECT_NE(lines[13].find("♥♥♥♥"), std::string::npos);
  EXPECT_EQ(lines[0].find("Colour"), lines[1].find("13 light magenta"));
  EXPECT_EQ(lines[0].find("Attack"), lines[1].find("~♫♫~"));
  EXPECT_EQ(lines[0].find("Attack"), lines[23].find("?QV?"));
  // The two records that are no fighters, without a number, and what they are.
  EXPECT_TRUE(lines[24].starts_with(" -  Random  ")) << lines[24];
  EXPECT_TRUE(lines[25].starts_with(" -  De-Superman  ")) << lines[25];
  EXPECT_EQ(lines[25].substr(lines[0].find("Speed"), 5), "  100");
  EXPECT_EQ(lines[26], "");
  EXPECT_TRUE(lines[27].starts_with("\"Random\" and \"De-Superman\" (-) are no fighters to choose"))
      << lines[27];
}

TEST(RosterList, NumbersAsTheFileWritesThem) {
  const std::string path = ShippedFileWith(
      "Zed", "\"Zed\",100000,-2.50,0.01,\"Zed's dead, baby\",\"b\",\"c\",7,\"-ZZ-\"");
  std::ostringstream out, err;
  ASSERT_EQ(RunList(path, out, err), 0) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  const std::string& zed = lines.at(7);
  const auto under = [&](const std::string& heading, std::size_t width) {
    return zed.substr(lines[0].find(heading) + std::string(heading).size() - width, width);
  };
  EXPECT_EQ(under("Life", 6), "100000") << zed;
  EXPECT_EQ(under("Speed", 5), "-2.50") << zed;
  EXPECT_EQ(under("Damage", 4), "0.01") << zed;
  std::filesystem::remove(path);
}

TEST(RosterList, ColourNames) {
  const std::pair<int, const char*> cases[] = {{0, "0 black"},
                                               {6, "6 brown"},
                                               {11, "11 light cyan"},
                                               {15, "15 white"},
                                               {17, "17 (shows as blue)"},
                                               {-1, "-1 (shows as white)"}};
  for (const auto& [color, label] : cases) EXPECT_EQ(ColorLabel(color), label);
}

// A fighter without a record is listed as such, as --check only warns of it;
// a record the game refuses stops the list as it stops the game.
TEST(RosterList, AFighterWithoutARecordIsListedAndARefusedRecordStops) {
  const std::string path = ShippedFileWith("Zed", "\"Zedd\",33,35,10,\"a\",\"b\",\"c\",7,\"-ZZ-\"");
  std::ostringstream out, err;
  EXPECT_EQ(RunList(path, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GT(lines.size(), 8u);
  EXPECT_TRUE(lines[7].starts_with(" 7  Zed  ")) << lines[7];
  EXPECT_NE(lines[7].find("(no record in the file)"), std::string::npos) << lines[7];
  EXPECT_TRUE(lines[8].starts_with(" 8  Brack  ")) << lines[8];
  std::filesystem::remove(path);

  const std::string refused =
      ShippedFileWith("Zed", "\"Zed\",thirty,35,10,\"a\",\"b\",\"c\",7,\"-ZZ-\"");
  std::ostringstream refusedOut, refusedErr;
  EXPECT_EQ(RunList(refused, refusedOut, refusedErr), 1);
  EXPECT_EQ(refusedOut.str(), "");
  EXPECT_EQ(refusedErr.str(),
            "brawlomatic: " + refused +
                " line 8, item 2 (life of \"Zed\"): \"thirty\" is not a number\n");
  std::filesystem::remove(refused);
}

TEST(Simulate, TheSameSeedGivesTheSameReportAndAnotherSeedAnother) {
  const SimulateRequest request{.dataPath = kShippedFile, .matches = 50, .seed = 11};
  const ToolRun first = Simulate(request);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_EQ(Simulate(request).out, first.out);
  SimulateRequest other = request;
  other.seed = 12;
  EXPECT_NE(Simulate(other).out, first.out);
  EXPECT_NE(first.out.find("Seed: 11"), std::string::npos);
  EXPECT_NE(first.out.find("26450 matches: 50 for each of the 529 pairings of 23 fighters"),
            std::string::npos);
}

// Each pairing draws from a stream of its own, whichever thread plays it.
TEST(Simulate, TheSameSeedGivesTheSameReportOnAnyNumberOfThreads) {
  const std::string pob =
      ShippedFileWith("Pob", "\"Pob\",69,100000000000,8,\"a\",\"b\",\"c\",6,\"oOOo\"");
  for (const std::string& path : {kShippedFile, pob}) {
    SCOPED_TRACE(path);
    const ToolRun one = Simulate({.dataPath = path, .matches = 40, .seed = 11, .jobs = 1});
    for (const int jobs : {2, 8}) {
      SCOPED_TRACE(jobs);
      const ToolRun many = Simulate({.dataPath = path, .matches = 40, .seed = 11, .jobs = jobs});
      EXPECT_EQ(many.status, one.status);
      EXPECT_EQ(many.out, one.out);
      EXPECT_EQ(many.err, one.err);
    }
  }
  std::filesystem::remove(pob);
}

TEST(Simulate, AFighterThatAlwaysWinsShowsAs100Percent) {
  // A roll of at least 1000 and a hit that ends every match.
  const std::string path =
      ShippedFileWith("Zed", "\"Zed\",33,1000,100,\"a\",\"b\",\"c\",7,\"-ZZ-\"");
  const ToolRun report = Simulate({.dataPath = path, .matches = 20, .seed = 1});
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("\n 7  Zed             100.0 %\n"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("  Zed beats Tango Ace in 100.0 %\n"), std::string::npos);

  // The report's matrix: the row is the fighter on the left. Zed's row is 100
  // against everyone but itself, Zed's column 0 in every other row.
  const std::vector<std::string> reportLines = Lines(report.out);
  const auto heading =
      std::find(reportLines.begin(), reportLines.end(), "the column, on the right");
  const int fighters = kRosterSize - 1;
  ASSERT_GE(reportLines.end() - heading, 2 + fighters) << report.out;
  for (int row = 1; row <= fighters; ++row) {
    const std::string& line = *(heading + 1 + row);
    ASSERT_GE(line.size(), static_cast<std::size_t>(fighters) * 4) << line;
    const std::string cells = line.substr(line.size() - fighters * 4);
    for (int column = 1; column <= fighters; ++column) {
      if (row == column) continue;
      const std::string cell = cells.substr((column - 1) * 4, 4);
      if (row == 7) {
        EXPECT_EQ(cell, " 100") << "column " << column << " of " << line;
      } else if (column == 7) {
        EXPECT_EQ(cell, "   0") << line;
      }
    }
  }
  EXPECT_TRUE((heading + 1 + 7)->starts_with(" 7  Zed ")) << *(heading + 1 + 7);

  const ToolRun csv = Simulate({.dataPath = path, .matches = 20, .csv = true, .seed = 1});
  const std::vector<std::string> lines = Lines(csv.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(fighters) + 1);
  EXPECT_TRUE(lines[0].starts_with("left \\ right,Tango Ace,Gusk,")) << lines[0];
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), fighters);
  // Zed's row: 100 against everyone but itself; Zed's column: 0 for everyone else.
  std::istringstream zedRow(lines[7]);
  std::vector<std::string> cells;
  for (std::string cell; std::getline(zedRow, cell, ',');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(fighters) + 1);
  EXPECT_EQ(cells[0], "Zed");
  for (int column = 1; column <= fighters; ++column) {
    if (column != 7) {
      EXPECT_EQ(cells[column], "100.0") << column;
    }
  }
  for (int row = 1; row <= fighters; ++row) {
    if (row == 7) continue;
    std::vector<std::string> rowCells;
    std::istringstream in(lines[row]);
    for (std::string cell; std::getline(in, cell, ',');) rowCells.push_back(cell);
    EXPECT_EQ(rowCells.at(7), "0.0") << lines[row];
  }
  std::filesystem::remove(path);
}

// Two such fighters tie for ever: the draw's 0-200 vanishes beside the speed
// in single precision. Whether the reader refuses the record or the quiet
// match finds it stuck, the simulation stops with status 1 and names it.
TEST(Simulate, AFighterThatCouldTieForEverStopsTheSimulationWithItsName) {
  const std::string path =
      ShippedFileWith("Pob", "\"Pob\",69,100000000000,8,\"a\",\"b\",\"c\",6,\"oOOo\"");
  const ToolRun run = Simulate({.dataPath = path, .matches = 1, .seed = 1});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Pob"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  std::filesystem::remove(path);
}

TEST(Simulate, AProgressLineEachSecondOnceASecondHasGoneBy) {
  using std::chrono::milliseconds;
  ProgressLine progress;
  const struct {
    int ms;
    int done;
    const char* line;  // nullptr: none
  } steps[] = {{10, 1, nullptr},
               {999, 200, nullptr},
               {1000, 240, "brawlomatic: simulating, 240 of 529 pairings done (45 %)"},
               {1500, 300, nullptr},
               {2001, 483, "brawlomatic: simulating, 483 of 529 pairings done (91 %)"},
               {3500, 529, nullptr}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.ms);
    const std::optional<std::string> line = progress.At(milliseconds(step.ms), step.done, 529);
    if (step.line) {
      EXPECT_EQ(line, step.line);
    } else {
      EXPECT_FALSE(line.has_value()) << *line;
    }
  }
}
