/*
 * Plays the ordered pairings of the roster's fighters and turns the results into text. RunSimulate
 * loads the fighters, opens the picture's file if one is asked for, has SimulateOnThreads fill a
 * SimulationTable, and prints the report, the matrix or the standings from it. The formatters only
 * read the finished table, so the same table and request give the same text. The picture is
 * written last, after the text has gone to `out`; a failure is told on `err` and gives exit status
 * 1.
 */
#include "modding/simulate_command.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "console/cp437.h"
#include "console/outside_text.h"
#include "core/fighter_file.h"
#include "modding/heat_map_svg.h"
#include "modding/parallel_simulation.h"
#include "modding/roster_list.h"
#include "modding/standings.h"
#include "modding/svg_output.h"
#include "modding/text_table.h"

namespace {
// A whole of zero gives 0 instead of a division by zero, so a table without matches still prints.
// With one decimal, 1 of 3 gives "33.3"; the caller adds the percent sign.
std::string Percent(double part, double whole, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

struct Pairing {
  int stronger;
  int weaker;
  int strongerWins;
};

// Every pairing of two fighters over both orders, the most one-sided first.
std::vector<Pairing> OneSidedPairings(const SimulationTable& table) {
  std::vector<Pairing> pairings;
  for (int i = 0; i < table.Count(); ++i) {
    // Starting past i takes each pair once and leaves out a fighter against itself: 23 fighters
    // give 23 * 22 / 2 = 253 pairings.
    for (int j = i + 1; j < table.Count(); ++j) {
      const int iWins = table.WinsAgainst(i, j);
      const int jWins = table.WinsAgainst(j, i);
      // On equal wins the fighter earlier in the roster stands as the stronger.
      pairings.push_back(iWins >= jWins ? Pairing{i, j, iWins} : Pairing{j, i, jWins});
    }
  }
  // The sort is stable, so equally one-sided pairings keep roster order and the report does not
  // vary between runs of one seed.
  std::stable_sort(pairings.begin(), pairings.end(), [](const Pairing& a, const Pairing& b) {
    return a.strongerWins > b.strongerWins;
  });
  return pairings;
}

constexpr int kOneSidedShown = 5;
constexpr int kMatrixCell = 4;  // "100" and a blank
}  // namespace

std::optional<std::string> ProgressLine::At(std::chrono::nanoseconds elapsed, int done, int total) {
  // A run that ends within the second, and the last pairing, need no line.
  if (elapsed < next_ || done == total) return std::nullopt;
  // Counted from this call rather than from the time that was due, so late calls do not bring a
  // burst of lines: one printed at 3.4 s puts the next at 4.4 s or later.
  next_ = elapsed + std::chrono::seconds(1);
  return "brawlomatic: simulating, " + std::to_string(done) + " of " + std::to_string(total) +
         " pairings done (" + Percent(done, total, 0) + " %)";
}

std::string SimulationReport(const SimulationTable& table, const SimulateRequest& request) {
  const int count = table.Count();
  // Names are measured in code page 437, where a byte is one cell; their UTF-8 form can be longer
  // than it looks on the screen.
  int nameWidth = 4;
  for (const Fighter& f : table.fighters)
    nameWidth = std::max(nameWidth, static_cast<int>(f.name.size()));
  // Fighters are indexed from 0 but shown from 1, in the rows as in the matrix's column heads.
  const auto index = [](int i) { return PadCellsLeft(std::to_string(i + 1), 2); };

  std::ostringstream out;
  out << table.Matches() << " matches: " << table.matchesPerPairing << " for each of the "
      << count * count << " pairings of " << count
      << " fighters (each against every fighter, itself too, on either side)\n";
  out << "Data file: " << ShowOutsideText(request.dataPath) << "\n";
  out << "Seed: " << request.seed << " (--seed " << request.seed << " gives this table again)\n\n";

  out << "Win rate against the other fighters\n";
  for (int i = 0; i < count; ++i) {
    const long long matches = table.MatchesAgainstOthers();
    out << index(i) << "  " << PadCells(table.fighters[i].name, nameWidth) << "  "
        << PadCellsLeft(
               Percent(static_cast<double>(table.WinsOf(i)), static_cast<double>(matches), 1), 5)
        << " %\n";
  }
  char average[32];
  std::snprintf(average, sizeof average, "%.2f",
                table.Matches() > 0
                    ? static_cast<double>(table.exchanges) / static_cast<double>(table.Matches())
                    : 0.0);
  out << "\nExchanges per match: " << average << " on average\n\n";

  const std::vector<Pairing> pairings = OneSidedPairings(table);
  // With fewer than two fighters there is no pairing to show, and the whole section is left out.
  if (!pairings.empty()) {
    out << "Most one-sided pairings (" << 2 * table.matchesPerPairing
        << " matches each, either side on the left)\n";
    for (std::size_t p = 0; p < pairings.size() && p < kOneSidedShown; ++p) {
      const Pairing& pairing = pairings[p];
      out << "  " << Cp437ToUtf8(table.fighters[pairing.stronger].name) << " beats "
          << Cp437ToUtf8(table.fighters[pairing.weaker].name) << " in "
          << Percent(pairing.strongerWins, 2.0 * table.matchesPerPairing, 1) << " %\n";
    }
    out << "\n";
  }

  out << "Win matrix: how often (%) the fighter of the row, on the left, beats the fighter of\n"
         "the column, on the right\n";
  // Skips the row number, the two blanks after it and the name column, so that the column numbers
  // stand above their percentages.
  out << std::string(2 + 2 + nameWidth, ' ');
  for (int j = 0; j < count; ++j) out << PadCellsLeft(std::to_string(j + 1), kMatrixCell);
  out << "\n";
  for (int i = 0; i < count; ++i) {
    out << index(i) << "  " << PadCells(table.fighters[i].name, nameWidth);
    for (int j = 0; j < count; ++j) {
      // LeftWins counts one order only, so here the whole is matchesPerPairing, not twice that.
      // The cells (i, j) and (j, i) are separate results and need not add up to 100.
      out << PadCellsLeft(Percent(table.LeftWins(i, j), table.matchesPerPairing, 0), kMatrixCell);
    }
    out << "\n";
  }
  out << "\n" << StandingsText(table, RankedStandings(table));
  return out.str();
}

std::string SimulationCsv(const SimulationTable& table) {
  std::string csv = "left \\ right";
  for (const Fighter& f : table.fighters) csv += "," + CsvField(Cp437ToUtf8(f.name));
  csv += "\n";
  for (int i = 0; i < table.Count(); ++i) {
    csv += CsvField(Cp437ToUtf8(table.fighters[i].name));
    for (int j = 0; j < table.Count(); ++j)
      csv += "," + Percent(table.LeftWins(i, j), table.matchesPerPairing, 1);
    csv += "\n";
  }
  return csv;
}

int RunSimulate(const SimulateRequest& request, std::ostream& out, std::ostream& err) {
  std::vector<Fighter> fighters;
  try {
    for (const FighterRecord& record : LoadRosterRecords(request.dataPath)) {
      // The record's values replace those NamedFighter gives, so the matches are played with the
      // data file's numbers. Pushing in record order makes a fighter's index its place in the
      // roster.
      Fighter fighter = NamedFighter(record.name);
      fighter.life = record.life;
      fighter.speed = record.speed;
      fighter.damage = record.damage;
      fighter.color = record.color;
      fighter.attack = record.attack;
      fighters.push_back(fighter);
    }
  } catch (const DataFileStop& stop) {
    // Returning here leaves the picture's file unopened and `out` untouched.
    err << "brawlomatic: " << stop.what() << "\n";
    return 1;
  }

  // The picture's file is made ready first, so that a file it cannot be
  // written to stops the run before the matches are played.
  std::string svgError;
  std::optional<SvgOutput> svg = request.svgPath.empty()
                                     ? std::nullopt
                                     : SvgOutput::Open(request.svgPath, request.dataPath, svgError);
  if (!request.svgPath.empty()) {
    const std::string& error = svgError;
    // An empty `svg` also stands for "no picture wanted"; only together with a path does it mean
    // that opening failed.
    if (!svg) {
      err << "brawlomatic: " << ShowOutsideText(error) << "\n";
      return 1;
    }
  }

  // A steady clock keeps the progress lines a second apart even when the system's time is set
  // during the run.
  const auto start = std::chrono::steady_clock::now();
  ProgressLine progressLine;
  // The callback holds progressLine and start by reference, so both must outlive the simulation.
  const SimulationProgress progress = [&](int done, int total) {
    const auto line = progressLine.At(std::chrono::steady_clock::now() - start, done, total);
    if (line) err << *line << std::endl;
  };
  try {
    const SimulationTable table =
        SimulateOnThreads(fighters, request.matches, request.seed, request.jobs, progress);
    // standingsCsv counts only together with csv; alone it still gives the full report.
    if (request.csv && request.standingsCsv) {
      out << StandingsCsv(table, RankedStandings(table));
    } else {
      out << (request.csv ? SimulationCsv(table) : SimulationReport(table, request));
    }
    if (svg) {
      // The text is already out by now, so a picture that fails leaves the results readable but
      // still makes the exit status 1.
      const std::string error = svg->Write(HeatMapSvg(table, RankedStandings(table)));
      if (!error.empty()) {
        err << "brawlomatic: " << ShowOutsideText(error) << "\n";
        return 1;
      }
    }
  } catch (const EndlessMatch& endless) {
    // The data file is named because the fighters' values that led to the endless match came from
    // it.
    err << "brawlomatic: " << ShowOutsideText(request.dataPath) << ": " << endless.what() << "\n";
    return 1;
  }
  return 0;
}
