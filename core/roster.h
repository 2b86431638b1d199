// The roster of 23 fighters plus "Random", and how a side's choice becomes a fighter.
#pragma once

#include <string>

#include "console/console.h"

inline constexpr int kRosterSize = 24;

// The roster entry at index 1-24.
const std::string& RosterEntry(int index);

// Wraps the index in place (25 to 1, 0 or less to 24) and sets the name to its entry.
void RosterName(float& index, std::string& name);

// Reseeds and sets the name to a roster fighter by the weighted draw.
void ResolveRandom(Console& con, std::string& name);
