#include "core/roster.h"

#include <array>

namespace {
const std::array<std::string, kRosterSize> kRoster = {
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
};

// The weighted draw: each fighter's range of x = INT(r x 100) starts at its lower
// bound. Three bounds lie halfway between whole numbers, so their neighbours get
// 3 and 2 chances in 100.
struct Range {
  float lower;
  int rosterIndex;
};
constexpr std::array<Range, 23> kRandomRanges = {{
    {0, 1},     {5, 2},      {10, 3},  {15, 4},  {20, 5},  {25, 6},  {30, 7},     {35, 8},
    {37.5f, 9}, {40, 10},    {45, 11}, {50, 12}, {55, 13}, {60, 14}, {62.5f, 15}, {65, 16},
    {70, 17},   {72.5f, 18}, {75, 19}, {80, 20}, {85, 21}, {90, 22}, {95, 23},
}};
}  // namespace

const std::string& RosterEntry(int index) {
  return kRoster.at(index - 1);
}

void RosterName(float& index, std::string& name) {
  if (index == 25) index = 1;
  if (index <= 0) index = 24;
  name = RosterEntry(static_cast<int>(index));
}

void ResolveRandom(Console& con, std::string& name) {
  ReseedFromClock(con);
  const int x = NextRandomBelow(con, 100);
  int chosen = kRandomRanges.front().rosterIndex;
  for (const Range& range : kRandomRanges) {
    if (x >= range.lower) chosen = range.rosterIndex;
  }
  name = RosterEntry(chosen);
}
