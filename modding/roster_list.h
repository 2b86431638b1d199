// --list: the roster as a table, one fighter a line in roster order, then the
// two records that are no fighters to choose ("Random" and the debug fighter
// "De-Superman"), from the data file the game would use.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/fighter_file.h"
#include "stage/fighter.h"

// The records of roster entries 1-23, in roster order, read as the game reads
// them. Throws DataFileStop as the game stops.
std::vector<FighterRecord> LoadRosterRecords(const std::string& dataPath);
// The same records as the fighters a simulation plays (their names, numbers,
// colours and attacks). Throws DataFileStop as the game stops.
std::vector<Fighter> LoadRosterFighters(const std::string& dataPath);

// One line of the list: a roster fighter, or a record no side chooses.
struct ListedRecord {
  std::string name;                // code page 437
  bool choosable = true;           // a roster fighter
  std::optional<ReadRecord> read;  // nothing when the file has no record of the name
};

// The roster's 23 fighters, "Random" and "De-Superman", each from its first
// record as the game reads it; a name without a record is listed without one.
// Throws DataFileStop for a record the game refuses on the way.
std::vector<ListedRecord> LoadListedRecords(const std::string& dataPath);

// A colour number with its name: "11 light cyan"; a number outside 0-15 says
// which colour it shows as.
std::string ColorLabel(int color);

// The table, its numbers as the file writes them, and a line on the records
// that are no fighters, ending in a line end.
std::string RosterTable(const std::vector<ListedRecord>& records);

// Writes the table to `out`, or the data file's stop to `err`; returns the exit status.
int RunList(const std::string& dataPath, std::ostream& out, std::ostream& err);
