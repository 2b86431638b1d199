// The README and the man page say how many fighters the roster holds, and how
// many matches --simulate plays by default: a fighter added to the roster
// must be counted there too.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/roster.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream whole;
  whole << in.rdbuf();
  return whole.str();
}

// Every number the pattern's first group finds in the text.
std::vector<int> NumbersIn(const std::string& text, const std::regex& pattern) {
  std::vector<int> numbers;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    numbers.push_back(std::stoi((*it)[1].str()));
  }
  return numbers;
}

TEST(RosterCount, TheReadmeAndTheManPageCountTheFighters) {
  const int fighters = kRosterSize - 1;  // all but "Random"
  const std::regex counted(R"((?:roster of|roster's|The) (\d+)\s+(?:stick-figure )?fighters)");
  for (const char* file : {"/../README.md", "/../docs/brawlomatic.6"}) {
    SCOPED_TRACE(file);
    const std::string text = ReadWhole(std::string(BRAWL_DATA_DIR) + file);
    ASSERT_FALSE(text.empty());
    const std::vector<int> numbers = NumbersIn(text, counted);
    EXPECT_EQ(numbers.size(), 3u) << "the roster's size, --simulate's pairings, the fighters kept";
    for (const int number : numbers) EXPECT_EQ(number, fighters);
  }
  // --simulate's default: 1000 matches of every ordered pairing, written
  // with a comma between thousands.
  std::string matches = std::to_string(fighters * fighters * 1000);
  for (auto at = static_cast<std::ptrdiff_t>(matches.size()) - 3; at > 0; at -= 3) {
    matches.insert(static_cast<std::size_t>(at), ",");
  }
  const std::string readme = ReadWhole(std::string(BRAWL_DATA_DIR) + "/../README.md");
  EXPECT_NE(readme.find("(" + matches + " matches at N=1000"), std::string::npos) << matches;
}

}  // namespace
