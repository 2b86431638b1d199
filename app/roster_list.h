// --list: the roster as a table, one fighter a line in roster order, from the
// data file the game would use.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "stage/fighter.h"

// The records of roster entries 1-23, in roster order, read as the game reads
// them. Throws DataFileStop as the game stops.
std::vector<FighterRecord> LoadRosterRecords(const std::string& dataPath);

// A colour number with its name: "11 light cyan"; a number outside 0-15 says
// which colour it shows as.
std::string ColorLabel(int color);

// The table for the records in roster order, ending in a line end.
std::string RosterTable(const std::vector<FighterRecord>& records);

// Writes the table to `out`, or the data file's stop to `err`; returns the exit status.
int RunList(const std::string& dataPath, std::ostream& out, std::ostream& err);
