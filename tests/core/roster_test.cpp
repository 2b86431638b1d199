/*
 * Checks how a roster position or a random draw becomes a fighter's name, and that the name leads
 * to usable data. RosterName takes a one-based index, wraps it in place and writes the name, while
 * ResolveRandom replaces "Random" using one draw from the test console. The tables here are tied
 * to one another: the roster's names must match the tests' own list, load from the shipped data
 * file and have their rows in the finisher table. Adding or moving a fighter therefore means
 * changing the expected ranges and names as well.
 */
#include "core/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "core/fighter_file.h"
#include "finishers/finisher_dispatch.h"
#include "shipped_fighters.h"
#include "support/test_console.h"

TEST(RosterName, StepsAndWrapsThroughRandom) {
  struct Case {
    float index;
    float wrapped;
    const char* name;
  } cases[] = {
      {2, 2, "Gusk"},     {25, 1, "Tango Ace"}, {0, 24, "Random"},
      {24, 24, "Random"}, {23, 23, "Q V"},      {14, 14, "Kip Morse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // RosterName writes to both arguments, so the constant case is copied first, and the name
    // starts with a text no entry has to show that it was really replaced.
    float index = c.index;
    std::string name = "unchanged";
    RosterName(index, name);
    EXPECT_EQ(index, c.wrapped);
    EXPECT_EQ(name, c.name);
  }
}

// Mostly the edges of the ranges are tried, where a wrong comparison shows first: 34 is still Zed,
// while 35 to 37 are Brack and 38 is already Pally.
TEST(ResolveRandom, ReseedsThenPicksByTheWeightedRanges) {
  struct Case {
    int x;
    const char* name;
  } cases[] = {
      {0, "Tango Ace"},
      {4, "Tango Ace"},
      {5, "Gusk"},
      {34, "Zed"},
      {35, "Brack"},
      {37, "Brack"},
      {38, "Pally"},
      {39, "Pally"},
      {40, "Moon Grast"},
      {49, "Kip"},
      {50, "Hal Wendermoor"},
      {59, "Tibbo"},
      {60, "Kip Morse"},
      {62, "Kip Morse"},
      {63, "Pob"},
      {64, "Pob"},
      {65, "Orvin"},
      {72, "Lulu"},
      {73, "Rocco-Z"},
      {74, "Rocco-Z"},
      {75, "Wilbur Tennant"},
      {84, "Dunmore"},
      {85, "Dime Gal"},
      {94, "Grumbo"},
      {95, "Q V"},
      {99, "Q V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    TestConsole t;
    t.DrawsPercent({c.x});
    std::string name = "Random";
    ResolveRandom(t.con, name);
    EXPECT_EQ(name, c.name);
    // Exactly two events means that one draw decides the fighter, with no second try.
    ASSERT_EQ(t.events.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<ReseedEvent>(t.events[0])) << "reseed before the draw";
    EXPECT_TRUE(std::holds_alternative<DrawEvent>(t.events[1]));
  }
}

TEST(ResolveRandom, TheLargestDrawBelowOneStaysInTheRoster) {
  TestConsole t;
  // Scaled to a percentage this is just under 100; if it were rounded up to 100 it would lie past
  // the last range, 95 to 99.
  t.draws = {0.99999994f};  // the largest float below 1
  std::string name = "Random";
  ResolveRandom(t.con, name);
  EXPECT_EQ(name, "Q V");
}

TEST(RosterName, EveryIndexNamesItsFighterAndEachOneLoads) {
  // Stepping onto a misspelt entry would stop the game with "Input past end of file".
  ASSERT_EQ(static_cast<int>(kRosterFighters.size()), kRosterSize - 1)
      << "the tests' list of fighters (shipped_fighters.h) names every fighter of the roster";
  for (int index = 1; index <= kRosterSize; ++index) {
    SCOPED_TRACE(index);
    float wrapped = static_cast<float>(index);
    std::string name;
    RosterName(wrapped, name);
    EXPECT_EQ(wrapped, index);
    EXPECT_EQ(name, index < kRosterSize ? kRosterFighters[index - 1] : std::string("Random"));
    TestConsole t;
    Fighter fighter = NamedFighter(name);
    EXPECT_NO_THROW(LoadFighter(t.con, kShippedDataFile, fighter));
  }
}

TEST(ResolveRandom, EveryDrawGivesTheFighterOfItsRange) {
  // The last whole value of each fighter's range, in roster order.
  const int lastOfRange[23] = {4,  9,  14, 19, 24, 29, 34, 37, 39, 44, 49, 54,
                               59, 62, 64, 69, 72, 74, 79, 84, 89, 94, 99};
  int fighter = 0;
  for (int x = 0; x <= 99; ++x) {
    SCOPED_TRACE(x);
    // One step is enough because x rises by one and no range is empty. At x = 5, past Tango Ace's
    // last value 4, it moves on to Gusk.
    if (x > lastOfRange[fighter]) ++fighter;
    TestConsole t;
    // The half puts the draw in the middle of its percent, so 35 becomes 0.355 and float rounding
    // can't push it into the neighbouring value.
    t.draws = {(static_cast<float>(x) + 0.5f) / 100.0f};
    t.strictDraws = true;
    std::string name = "Random";
    ResolveRandom(t.con, name);
    EXPECT_EQ(name, kRosterFighters[fighter]);
  }
}

// The size and the wrap come from the table: a roster with one more fighter
// before "Random" is walked over whole by the cursor keys, both ways.
TEST(RosterName, TheCursorReachesEveryEntryOfARosterWithOneMoreFighter) {
  // Leaving out the last entry, "Random", lets the newcomer go in before it, so "Random" stays
  // last.
  std::vector<std::string_view> roster(kRosterNames.begin(), kRosterNames.end() - 1);
  roster.push_back("Newcomer");
  roster.push_back("Random");
  const int size = static_cast<int>(roster.size());
  for (const float step : {+1.0f, -1.0f}) {
    SCOPED_TRACE(step);
    float index = 1;
    std::vector<int> visited;
    for (int press = 0; press < size; ++press) {
      index = index + step;
      std::string name;
      RosterName(roster, index, name);
      ASSERT_GE(index, 1);
      ASSERT_LE(index, size);
      EXPECT_EQ(name, roster[static_cast<std::size_t>(index) - 1]);
      visited.push_back(static_cast<int>(index));
    }
    // Up goes 2, 3, ... to "Random" and round to 1; down goes to "Random",
    // the newcomer, ... down to 1.
    EXPECT_EQ(visited.back(), 1);
    EXPECT_EQ(visited[step > 0 ? size - 2 : 0], size) << "\"Random\", the last entry";
    EXPECT_EQ(visited[step > 0 ? size - 3 : 1], size - 1) << "the newcomer";
    // Sorting brings equal indexes together. As each index was within 1 to size, a walk of size
    // steps without a repeat has reached every entry.
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(std::adjacent_find(visited.begin(), visited.end()), visited.end());
    EXPECT_EQ(static_cast<int>(visited.size()), size);
  }
}

// Every fighter of the roster has one row in the finisher table, whatever
// the roster's size; "Random" never wins and has none.
TEST(RosterName, EveryRosterFighterHasOneFinisherRow) {
  // The size check rules out extra rows, which counting the rows of each fighter would not notice.
  const std::span<const FinisherRow> table = FinisherTable();
  EXPECT_EQ(static_cast<int>(table.size()), kRosterSize - 1);
  for (int index = 1; index < kRosterSize; ++index) {
    SCOPED_TRACE(RosterEntry(index));
    EXPECT_EQ(std::count_if(table.begin(), table.end(),
                            [&](const FinisherRow& row) { return row.name == RosterEntry(index); }),
              1);
  }
}
