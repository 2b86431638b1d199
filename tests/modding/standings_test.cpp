// The standings and the heat map: the order a rigged roster must come out in,
// the fitted ratings against odds worked out by hand, Wilson's interval at
// known points, and the picture's colours following the matrix.
#include "modding/standings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "modding/heat_map_svg.h"
#include "modding/simulate_command.h"

namespace {
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";

// The shipped file with some fighters' lines replaced.
std::string ShippedFileWith(const std::vector<std::pair<std::string, std::string>>& records) {
  std::ifstream in(kShippedFile);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    for (const auto& [name, record] : records)
      if (line.starts_with("\"" + name + "\",")) line = record;
    text += line + "\n";
  }
  const auto path = std::filesystem::temp_directory_path() /
                    ("brawl-standings-" + std::to_string(getpid()) + ".dat");
  std::ofstream(path) << text;
  return path.string();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string SimulateOut(const SimulateRequest& request) {
  std::ostringstream out, err;
  EXPECT_EQ(RunSimulate(request, out, err), 0) << err.str();
  return out.str();
}

// A table of fighters named A, B, C... from the wins of each ordered pairing.
SimulationTable TableOf(int matches, const std::vector<std::vector<int>>& leftWins) {
  SimulationTable table;
  table.matchesPerPairing = matches;
  const int count = static_cast<int>(leftWins.size());
  for (int i = 0; i < count; ++i) {
    Fighter f = NamedFighter(std::string(1, static_cast<char>('A' + i)));
    f.color = 9 + i;
    table.fighters.push_back(f);
  }
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < count; ++j) {
      table.leftWins.push_back(leftWins[i][j]);
      table.rightWins.push_back(matches - leftWins[i][j]);
    }
  }
  return table;
}
}  // namespace

// Zed never loses a match, Kip never wins one: first and last, in the report
// and in the CSV, on one thread and on eight.
TEST(Standings, ARiggedRosterRanksTheStrongestFirstAndTheWeakestLast) {
  const std::string path =
      ShippedFileWith({{"Zed", "\"Zed\",33,1000,100,\"a\",\"b\",\"c\",7,\"-ZZ-\""},
                       {"Kip", "\"Kip\",1,1,1,\"a\",\"b\",\"c\",3,\"=()=\""}});
  const SimulateRequest request{
      .dataPath = path, .matches = 20, .csv = true, .standingsCsv = true, .seed = 5, .jobs = 1};
  const std::string csv = SimulateOut(request);
  const std::vector<std::string> lines = Lines(csv);
  ASSERT_EQ(lines.size(), 24u) << csv;
  EXPECT_EQ(lines[0], "rank,fighter,wins,matches,win share %,low %,high %,rating");
  EXPECT_TRUE(lines[1].starts_with("1,Zed,880,880,100.0,")) << lines[1];
  EXPECT_TRUE(lines[23].starts_with("23,Kip,0,880,0.0,0.0,")) << lines[23];
  // The ratings fall down the table.
  double previous = 1e9;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const double rating = std::stod(lines[i].substr(lines[i].rfind(',') + 1));
    EXPECT_LE(rating, previous) << lines[i];
    previous = rating;
  }
  SimulateRequest many = request;
  many.jobs = 8;
  EXPECT_EQ(SimulateOut(many), csv);

  // The report ends with the same standings.
  SimulateRequest report = request;
  report.csv = false;
  const std::vector<std::string> text = Lines(SimulateOut(report));
  ASSERT_GE(text.size(), 24u);
  EXPECT_TRUE(text[text.size() - 23].starts_with(" 1  Zed  ")) << text[text.size() - 23];
  EXPECT_TRUE(text.back().starts_with("23  Kip  ")) << text.back();
  EXPECT_NE(text.back().find("  0.0 %    0.0 -   0.4 %"), std::string::npos) << text.back();
  std::filesystem::remove(path);
}

TEST(Standings, WilsonIntervalAtKnownPoints) {
  const struct {
    long long wins, matches;
    double low, high;
  } cases[] = {{0, 10, 0.0, 0.27753},
               {5, 10, 0.23659, 0.76341},
               {10, 10, 0.72247, 1.0},
               {50, 100, 0.40383, 0.59617},
               {1, 1000, 0.000177, 0.005643}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + " of " + std::to_string(c.matches));
    const WinShare share = WilsonShare(c.wins, c.matches);
    EXPECT_DOUBLE_EQ(share.share, static_cast<double>(c.wins) / c.matches);
    EXPECT_NEAR(share.low, c.low, 5e-6);
    EXPECT_NEAR(share.high, c.high, 5e-6);
  }
}

TEST(Standings, RatingsFitTheOddsOfTheMatrix) {
  // Two fighters: A wins 90 of B's 100 matches on each side. With half a win
  // each way, the fitted odds are 180.5 to 20.5, and the two ratings sit
  // either side of 1500.
  const std::vector<double> two = BradleyTerryRatings(TableOf(100, {{50, 90}, {10, 50}}));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(two[0] - two[1], 400 * std::log10(180.5 / 20.5), 1e-6);
  EXPECT_NEAR(two[0] + two[1], 3000, 1e-6);

  // Three fighters of strengths 4 : 2 : 1, each pairing's wins exactly as
  // those odds give them (B beats C 2 to 1, A beats C 4 to 1, A beats B 2 to 1),
  // on so many matches that the half wins hardly move them.
  const int n = 300000;
  const std::vector<double> three = BradleyTerryRatings(TableOf(
      n, {{n / 2, 2 * n / 3, 4 * n / 5}, {n / 3, n / 2, 2 * n / 3}, {n / 5, n / 3, n / 2}}));
  const double doubling = 400 * std::log10(2.0);
  EXPECT_NEAR(three[0] - three[1], doubling, 0.01);
  EXPECT_NEAR(three[1] - three[2], doubling, 0.01);
  EXPECT_NEAR(three[1], 1500, 0.01);
}

TEST(HeatMap, TheScaleGetsLighterAllTheWayUp) {
  EXPECT_EQ(HexColour(HeatColour(0)), "#440154");
  EXPECT_EQ(HexColour(HeatColour(1)), "#fde725");
  double previous = -1;
  for (int step = 0; step <= 100; ++step) {
    const Rgb c = HeatColour(step / 100.0);
    const double grey = 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue;
    EXPECT_GT(grey, previous) << step;
    previous = grey;
  }
}

// A wins everything, C nothing: A's row is the top of the scale and its
// column the bottom, in the standings' order A, B, C whatever the roster's.
TEST(HeatMap, EveryCellTakesItsColourFromTheMatrix) {
  // In the roster: C, A, B.
  SimulationTable table = TableOf(10, {{5, 0, 0}, {10, 5, 10}, {10, 0, 5}});
  table.fighters[0].name = "C";
  table.fighters[1].name = "A";
  table.fighters[2].name = "B";
  const std::vector<Standing> standings = RankedStandings(table);
  ASSERT_EQ(standings.size(), 3u);
  EXPECT_EQ(standings[0].fighter, 1);
  EXPECT_EQ(standings[2].fighter, 0);
  const std::string svg = HeatMapSvg(table, standings);

  const std::regex cell(
      "<rect class=\"cell\" data-row=\"(\\d+)\" data-column=\"(\\d+)\" data-wins=\"(\\d+)\" "
      "data-matches=\"10\" x=\"(\\d+)\" y=\"(\\d+)\"[^>]* fill=\"(#[0-9a-f]{6})\"");
  int cells = 0;
  std::vector<std::pair<int, int>> order;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), cell); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    const int row = std::stoi(m[1]) - 1, column = std::stoi(m[2]) - 1;
    EXPECT_EQ(std::stoi(m[3]), table.LeftWins(row, column));
    EXPECT_EQ(m[6].str(), HexColour(HeatColour(table.LeftWins(row, column) / 10.0)));
    if (row == 1 && column != 1) {
      EXPECT_EQ(m[6].str(), "#fde725");
    }
    if (column == 1 && row != 1) {
      EXPECT_EQ(m[6].str(), "#440154");
    }
    order.emplace_back(std::stoi(m[5]), std::stoi(m[4]));
    ++cells;
  }
  EXPECT_EQ(cells, 9);
  // Drawn row by row down the picture, the first row A's, the last C's.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_LT(svg.find(">A</text>"), svg.find(">B</text>"));
  EXPECT_LT(svg.find(">B</text>"), svg.find(">C</text>"));
  // A's name in its own colour (10, light green), and 10 matches leave every
  // interval wide enough to be written.
  EXPECT_NE(svg.find("fill=\"#55ff55\">A</text>"), std::string::npos);
  EXPECT_NE(svg.find("class=\"interval\""), std::string::npos);
}
