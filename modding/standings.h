// The standings of a simulation: the fighters ranked by a rating fitted to the
// whole win matrix, each with its win share against the others and a 95 %
// interval around it. Plain arithmetic on the table, so the same table gives
// the same standings whatever played it.
#pragma once

#include <string>
#include <vector>

#include "core/simulation.h"

// A share of wins with the 95 % interval of Wilson's score (z = 1.96) around
// it, all from 0 to 1.
struct WinShare {
  double share = 0;
  double low = 0;
  double high = 1;
};
WinShare WilsonShare(long long wins, long long matches);

struct Standing {
  int fighter = 0;  // its index in the table
  long long wins = 0;
  long long matches = 0;  // against the other fighters, on either side
  WinShare share;
  double rating = 0;
};

// The Bradley-Terry strength of each fighter, fitted by minorize-maximize
// iterations to the wins of every pairing of two fighters (both orders, a
// match whose lives end equal left out), with half a win given to each side of
// every pairing so that a fighter that never loses, or never wins, still has a
// finite strength. On an Elo-like scale: 1500 for a fighter of the roster's
// average strength (geometric mean), and 400 points more for odds of 10 to 1.
std::vector<double> BradleyTerryRatings(const SimulationTable& table);

// Every fighter, the highest rating first (a tie: the higher win share, then
// the roster's order).
std::vector<Standing> RankedStandings(const SimulationTable& table);

// The standings as the report's last section, and as CSV.
std::string StandingsText(const SimulationTable& table, const std::vector<Standing>& standings);
std::string StandingsCsv(const SimulationTable& table, const std::vector<Standing>& standings);
