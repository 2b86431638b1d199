/*
 * Turns a cursor position or a random draw into a fighter's name. Cursor indexes are floats
 * counted from 1 and are wrapped in place before the lookup, while the draw walks a table of lower
 * bounds that is checked against the roster at compile time.
 */
#include "core/roster.h"

#include <algorithm>
#include <stdexcept>

namespace {
// The weighted draw: each fighter's range of x = INT(r x 100) starts at its lower
// bound, one range for every fighter of the roster, in its order. Three bounds
// lie halfway between whole numbers, so their neighbours get 3 and 2 chances in 100.
struct Range {
  float lower;
  int rosterIndex;
};
constexpr auto kRandomRanges = std::to_array<Range>({
    {0, 1},     {5, 2},      {10, 3},  {15, 4},  {20, 5},  {25, 6},  {30, 7},     {35, 8},
    {37.5f, 9}, {40, 10},    {45, 11}, {50, 12}, {55, 13}, {60, 14}, {62.5f, 15}, {65, 16},
    {70, 17},   {72.5f, 18}, {75, 19}, {80, 20}, {85, 21}, {90, 22}, {95, 23},
});

// ResolveRandom relies on both rules: ascending bounds make the last match the right one, and a
// first bound of 0 gives every draw a fighter.
constexpr bool RangesFollowTheRoster() {
  for (std::size_t i = 0; i < kRandomRanges.size(); ++i) {
    if (kRandomRanges[i].rosterIndex != static_cast<int>(i) + 1) return false;
    if (i > 0 && kRandomRanges[i].lower <= kRandomRanges[i - 1].lower) return false;
  }
  return kRandomRanges.front().lower == 0 && kRandomRanges.back().lower < 100;
}
static_assert(kRandomRanges.size() == kRosterNames.size() - 1,
              "every roster fighter (all but \"Random\") has its range in the weighted draw");
static_assert(RangesFollowTheRoster(),
              "the ranges go in roster order, from 0 upwards, each above the one before");
}  // namespace

// The strings are built once, on the first call, so the returned reference stays valid; index 0 or
// one past the roster makes at() throw.
const std::string& RosterEntry(int index) {
  static const auto entries = [] {
    std::array<std::string, kRosterNames.size()> names;
    std::copy(kRosterNames.begin(), kRosterNames.end(), names.begin());
    return names;
  }();
  return entries.at(index - 1);
}

void WrapRosterIndex(float& index, int size) {
  if (index == static_cast<float>(size + 1)) index = 1;
  if (index <= 0) index = static_cast<float>(size);
}

void RosterName(std::span<const std::string_view> roster, float& index, std::string& name) {
  WrapRosterIndex(index, static_cast<int>(roster.size()));
  const auto entry = static_cast<std::size_t>(index);
  // Wrapping catches only one step past the end: with 24 entries 25 becomes 1, but 26 arrives here
  // and throws, as does 0.5, which truncates to 0.
  if (entry < 1 || entry > roster.size()) throw std::out_of_range("no roster entry at this index");
  name = roster[entry - 1];
}

void RosterName(float& index, std::string& name) {
  RosterName(kRosterNames, index, name);
}

void ResolveRandom(Console& con, std::string& name) {
  ReseedFromClock(con);
  const int x = NextRandomBelow(con, 100);
  int chosen = kRandomRanges.front().rosterIndex;
  // The last bound not above x wins: 37 stays with entry 8, while 38 passes 37.5 and gives entry
  // 9.
  for (const Range& range : kRandomRanges) {
    if (static_cast<float>(x) >= range.lower) chosen = range.rosterIndex;
  }
  name = RosterEntry(chosen);
}
