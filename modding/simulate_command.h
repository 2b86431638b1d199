// --simulate: many matches of every pairing of the roster by the game's own
// exchange rule and random source, reported as win rates, exchanges per match,
// the most one-sided pairings and the whole win matrix (or the matrix as CSV).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/simulation.h"

struct SimulateRequest {
  std::string dataPath;
  int matches = 1000;  // per ordered pairing
  bool csv = false;
  bool standingsCsv = false;  // with csv: the standings rather than the matrix
  std::string svgPath = {};   // not empty: the heat map is written to this file too
  std::uint64_t seed = 0;
  int jobs = 1;  // threads that play the pairings
};

// The report: each fighter's win rate against the others, the average
// exchanges per match, the most one-sided pairings, the win matrix and the
// standings.
std::string SimulationReport(const SimulationTable& table, const SimulateRequest& request);
// The win matrix as CSV: the percentage of matches the row's fighter, on the
// left, wins against the column's fighter, on the right.
std::string SimulationCsv(const SimulationTable& table);

// The progress line of a long simulation: one once a second has gone by,
// then one each second, never one for the last pairing.
class ProgressLine {
 public:
  std::optional<std::string> At(std::chrono::nanoseconds elapsed, int pairingsDone,
                                int pairingsTotal);

 private:
  std::chrono::nanoseconds next_ = std::chrono::seconds(1);
};

// Loads the roster's fighters, plays the matches and writes the report (or the
// CSV) to `out`; a progress line goes to `err` each second once a run takes
// longer than a second. Returns the exit status: 1 when the data file stops it.
int RunSimulate(const SimulateRequest& request, std::ostream& out, std::ostream& err);
