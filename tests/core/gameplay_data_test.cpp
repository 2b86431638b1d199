// The fighter data the game ships with: every fighter is there and can fight.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/fighter_file.h"
#include "core/fighter_file_reader.h"
#include "shipped_fighters.h"
#include "support/test_console.h"

namespace {
// The fighter as loaded with each of its three quotes in turn.
std::vector<Fighter> LoadWithEachQuote(const std::string& name) {
  TestConsole t;
  // Each load takes the next draw, so one console has to serve all three loads. The draws fall in
  // different thirds of 0 to 1, one for each quote.
  t.draws = {0.0f, 0.5f, 0.9f};
  std::vector<Fighter> loads;
  for (int i = 0; i < 3; ++i) {
    loads.push_back(NamedFighter(name));
    LoadFighter(t.con, kShippedDataFile, loads.back());
  }
  return loads;
}
}  // namespace

TEST(GameplayData, HoldsOneRecordForEveryFighterRandomAndTheDebugFighter) {
  std::ifstream in(kShippedDataFile, std::ios::binary);
  ASSERT_TRUE(in) << kShippedDataFile;
  // The braces keep this a variable; with parentheses the line could be parsed as a function
  // declaration.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  DataItemReader items(bytes);
  std::vector<std::string> names;
  int count = 0;
  while (const auto item = items.Next()) {
    // A record is nine items long with its name first, so items 0, 9, 18 and so on are the names.
    // An item missing in the middle shifts every later name and fails the comparison below.
    if (count++ % 9 == 0) names.push_back(item->text);
  }
  EXPECT_EQ(count % 9, 0) << "a record is cut short";

  // A multiset keeps repeats, so a fighter with two records fails here, where a plain set would
  // hide the second one.
  std::multiset<std::string> expected(kRosterFighters.begin(), kRosterFighters.end());
  expected.insert("Random");
  expected.insert("De-Superman");
  EXPECT_EQ(std::multiset<std::string>(names.begin(), names.end()), expected);
}

TEST(GameplayData, EveryFighterCanFightAndFitsTheScreen) {
  std::vector<std::string> fighters = kRosterFighters;
  fighters.push_back("De-Superman");
  for (const std::string& name : fighters) {
    SCOPED_TRACE(name);
    const std::vector<Fighter> loads = LoadWithEachQuote(name);
    // The stats are read from the first load alone, as the loads are made to differ only in the
    // quote.
    const Fighter& f = loads[0];
    EXPECT_GT(f.damage, 0) << "a match would never end";
    EXPECT_GT(f.life, 0);
    EXPECT_LE(f.life, 70) << "the life bar shows 70 points";
    EXPECT_GE(f.color, 1) << "black would not show";
    EXPECT_LE(f.color, 15);
    EXPECT_EQ(f.attack.size(), 4u);
    std::set<std::string> quotes;
    for (const Fighter& load : loads) {
      // A knocked-out fighter's quote is cleared again up to 32 columns.
      EXPECT_GE(load.quote.size(), 1u);
      EXPECT_LE(load.quote.size(), 32u) << Cp437ToUtf8(load.quote);
      quotes.insert(load.quote);
    }
    EXPECT_EQ(quotes.size(), 3u) << "three different last words";
  }
}

TEST(GameplayData, RandomShowsNoStatsOfItsOwn) {
  // The first load is enough because no quote is checked here.
  const Fighter random = LoadWithEachQuote("Random")[0];
  EXPECT_EQ(random.life, 0);
  EXPECT_EQ(random.speed, 0);
  EXPECT_EQ(random.damage, 0);
  EXPECT_EQ(random.attack.size(), 4u);
}
