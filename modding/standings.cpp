/*
 * Ranks the fighters of a simulation table and prints the ranking. RankedStandings joins two
 * measures: the win share with its interval from WilsonShare, and the rating that
 * BradleyTerryRatings fits to all pairings at once. The two formatters number the rows in the
 * order they are given and look names up by index, so they need the same table the standings were
 * made from.
 */
#include "modding/standings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "console/cp437.h"
#include "modding/text_table.h"

namespace {
constexpr double kZ95 = 1.959963984540054;
constexpr double kPriorWins = 0.5;  // given to each side of every pairing
// Ends the fit even if the changes never fall below kSettled; the strengths reached by then are
// used.
constexpr int kMostIterations = 100000;
constexpr double kSettled = 1e-12;  // the largest change of a log strength that still goes on
constexpr double kEloBase = 1500;
constexpr double kEloPerDecade = 400;

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}
}  // namespace

WinShare WilsonShare(long long wins, long long matches) {
  // Without matches the default stands: share 0 with the interval from 0 to 1, which says nothing
  // is known.
  if (matches <= 0) return {};
  const double n = static_cast<double>(matches);
  const double p = static_cast<double>(wins) / n;
  const double z2 = kZ95 * kZ95;
  // The centre is drawn from p toward one half, more strongly the fewer the matches. For 10 wins
  // of 10 it is about 0.861 with a half width of 0.139, so the interval runs from about 0.722 to
  // 1.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  // The clamps take off what rounding may add beyond 0 or 1.
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<double> BradleyTerryRatings(const SimulationTable& table) {
  const int count = table.Count();
  std::vector<double> strength(static_cast<std::size_t>(count), 1.0);
  // A lone fighter has no opponent, so the sum below would be 0 and divide by zero; it gets the
  // average rating instead.
  if (count < 2) return std::vector<double>(static_cast<std::size_t>(count), kEloBase);
  // The added half win keeps each total above 0, and so each logarithm below finite.
  const auto wins = [&](int i, int j) { return table.WinsAgainst(i, j) + kPriorWins; };
  std::vector<double> total(static_cast<std::size_t>(count), 0.0);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j)
      if (i != j) total[i] += wins(i, j);

  std::vector<double> next(strength.size());
  for (int iteration = 0; iteration < kMostIterations; ++iteration) {
    for (int i = 0; i < count; ++i) {
      double sum = 0;
      for (int j = 0; j < count; ++j)
        if (i != j) sum += (wins(i, j) + wins(j, i)) / (strength[i] + strength[j]);
      // Each pass reads only the old strengths and writes to `next`, so the order of the fighters
      // does not matter. Two fighters with 3 wins to 1 count as 3.5 and 1.5: both sums are 5 / 2 =
      // 2.5, giving 1.4 and 0.6. Scaled to a geometric mean of 1 these are about 1.528 and 0.655,
      // which rate as 1574 and 1426.
      next[i] = total[i] / sum;
    }
    // The scale is free: the geometric mean is held at 1.
    double logMean = 0;
    for (const double s : next) logMean += std::log(s);
    logMean /= count;
    double change = 0;
    for (int i = 0; i < count; ++i) {
      const double settled = std::exp(std::log(next[i]) - logMean);
      // Compared as logarithms, so the test is on relative change and treats weak and strong
      // fighters alike.
      change = std::max(change, std::abs(std::log(settled) - std::log(strength[i])));
      strength[i] = settled;
    }
    if (change < kSettled) break;
  }
  std::vector<double> ratings;
  ratings.reserve(strength.size());
  for (const double s : strength) ratings.push_back(kEloBase + kEloPerDecade * std::log10(s));
  return ratings;
}

std::vector<Standing> RankedStandings(const SimulationTable& table) {
  const std::vector<double> ratings = BradleyTerryRatings(table);
  std::vector<Standing> standings;
  for (int i = 0; i < table.Count(); ++i) {
    Standing standing{.fighter = i,
                      .wins = table.WinsOf(i),
                      .matches = table.MatchesAgainstOthers(),
                      .share = WilsonShare(table.WinsOf(i), table.MatchesAgainstOthers()),
                      .rating = ratings[i]};
    standings.push_back(standing);
  }
  // The rows start in roster order, which a stable sort keeps for full ties.
  std::stable_sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
    // Rounded first, so that a difference the last bits make does not reorder.
    const double ra = std::round(a.rating * 1e6), rb = std::round(b.rating * 1e6);
    if (ra != rb) return ra > rb;
    // Comparing wins is enough to compare shares, since each row has the same number of matches.
    return a.wins > b.wins;
  });
  return standings;
}

std::string StandingsText(const SimulationTable& table, const std::vector<Standing>& standings) {
  int nameWidth = 7;
  for (const Fighter& f : table.fighters)
    nameWidth = std::max(nameWidth, static_cast<int>(f.name.size()));
  std::string text =
      "Standings: the fighters ranked by rating\n"
      "  Win share: the matches won against the other fighters, on either side, with\n"
      "  its 95 % interval by Wilson's score. Rating: Bradley-Terry, fitted to the\n"
      "  whole matrix by MM iterations (half a win given to each side of every\n"
      "  pairing), on an Elo-like scale: 1500 is the roster's average, and 400 points\n"
      "  more means winning 10 times as often as losing.\n";
  text += " #  " + PadCells("Fighter", nameWidth) + "  Win share   95 % interval  Rating\n";
  int rank = 0;
  for (const Standing& s : standings) {
    // The rank is the position in the list, so tied fighters still get different numbers.
    ++rank;
    text += PadCellsLeft(std::to_string(rank), 2) + "  " +
            PadCells(table.fighters[s.fighter].name, nameWidth) + "  " +
            PadCellsLeft(Fixed(100 * s.share.share, 1), 7) + " %  " +
            PadCellsLeft(Fixed(100 * s.share.low, 1), 5) + " - " +
            PadCellsLeft(Fixed(100 * s.share.high, 1), 5) + " %  " +
            PadCellsLeft(Fixed(s.rating, 0), 6) + "\n";
  }
  return text;
}

std::string StandingsCsv(const SimulationTable& table, const std::vector<Standing>& standings) {
  std::string csv = "rank,fighter,wins,matches,win share %,low %,high %,rating\n";
  int rank = 0;
  for (const Standing& s : standings) {
    csv += std::to_string(++rank) + "," + CsvField(Cp437ToUtf8(table.fighters[s.fighter].name)) +
           "," + std::to_string(s.wins) + "," + std::to_string(s.matches) + "," +
           Fixed(100 * s.share.share, 1) + "," + Fixed(100 * s.share.low, 1) + "," +
           Fixed(100 * s.share.high, 1) + "," + Fixed(s.rating, 1) + "\n";
  }
  return csv;
}
