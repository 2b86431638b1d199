// The roster: the fighters in the selection's order with "Random" last, and how
// a side's choice becomes a fighter. Its size and the cursor's wrap follow from
// the table, so a fighter added to it can be reached with the cursor keys.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"

// The cursor's order. A new fighter goes before "Random", which stays last
// (and gets its range in the weighted draw, core/roster.cpp).
inline constexpr auto kRosterNames = std::to_array<std::string_view>({
    "Tango Ace",       // 1
    "Gusk",            // 2
    "Old Oak Kid",     // 3
    "Corin",           // 4
    "Milo",            // 5
    "Sensei Ruuk",     // 6
    "Zed",             // 7
    "Brack",           // 8
    "Pally",           // 9
    "Moon Grast",      // 10
    "Kip",             // 11
    "Hal Wendermoor",  // 12
    "Tibbo",           // 13
    "Kip Morse",       // 14
    "Pob",             // 15
    "Orvin",           // 16
    "Lulu",            // 17
    "Rocco-Z",         // 18
    "Wilbur Tennant",  // 19
    "Dunmore",         // 20
    "Dime Gal",        // 21
    "Grumbo",          // 22
    "Q V",             // 23
    "Random",          // 24
});
static_assert(kRosterNames.back() == "Random", "\"Random\" stays the roster's last entry");

// The fighters and "Random": the cursor's indexes run from 1 to kRosterSize.
inline constexpr int kRosterSize = static_cast<int>(kRosterNames.size());

// The roster entry at index 1 to kRosterSize.
const std::string& RosterEntry(int index);

// Wraps a cursor index over a roster of `size` entries in place: one past the
// last entry to 1, 0 or less to the last.
void WrapRosterIndex(float& index, int size);

// Wraps the index over `roster` and sets the name to its entry.
void RosterName(std::span<const std::string_view> roster, float& index, std::string& name);

// The same over the game's roster (one past kRosterSize to 1, 0 or less to kRosterSize).
void RosterName(float& index, std::string& name);

// Reseeds and sets the name to a roster fighter by the weighted draw.
void ResolveRandom(Console& con, std::string& name);
