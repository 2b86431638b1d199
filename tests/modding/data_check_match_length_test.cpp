// --check's warning for matches of hours: the time a hit takes is the game's
// own, and a pairing is named when, and only when, its matches take over an hour.
#include "modding/data_check_match_length.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "match/hit_animations.h"
#include "screens/speed_screen.h"
#include "support/test_console.h"

namespace {
Fighter Numbers(const std::string& name, float life, float speed, float damage) {
  Fighter fighter = NamedFighter(name);
  fighter.life = life;
  fighter.speed = speed;
  fighter.damage = damage;
  return fighter;
}

// The time the game takes for a hit and the pause after it at "486", on the
// test console's clock.
std::chrono::duration<double> PlayedHit(bool fromLeft) {
  TestConsole t;
  const DelaySettings delays = SettingsForChoice(2);
  const Nanos start = t.now;
  if (fromLeft) {
    AnimateLeftHit(t.con, delays.hitStep, 1, 2, "-ZZ-");
  } else {
    AnimateRightHit(t.con, delays.hitStep, 1, 2, "-ZZ-");
  }
  Delay(t.con, delays.exchangePause);
  return t.now - start;
}
}  // namespace

TEST(LongMatches, AHitTakesWhatTheGameWaitsForIt) {
  const HitTimes times = HitTimesAt486();
  EXPECT_NEAR(times.left.count(), PlayedHit(true).count(), 1e-6);
  EXPECT_NEAR(times.right.count(), PlayedHit(false).count(), 1e-6);
}

// The hits counted a power of 2 at a time are the hits the game's single
// precision takes, one by one.
TEST(LongMatches, HitsAreCountedInTheGamesNumbers) {
  const std::pair<float, float> cases[] = {{60, 9},           {33, 10},           {0, 5},
                                           {-3, 5},           {1000, 0.01f},      {4097, 0.37f},
                                           {65536, 0.75f},    {100000, 10.5f},    {100, 100000},
                                           {8388.6f, 0.013f}, {1e-3f, 0.01f},     {20000, 0.33f},
                                           {100000, 0.01f},   {99999.99f, 0.012f}};
  for (const auto& [life, damage] : cases) {
    SCOPED_TRACE(testing::Message() << life << " / " << damage);
    double hits = 0;
    for (float rest = life; rest > 0; rest = rest - damage) ++hits;
    EXPECT_EQ(HitsToKnockOut(life, damage), hits);
  }
}

TEST(LongMatches, OnlyPairingsOfOverAnHourAreNamed) {
  const Fighter gusk = Numbers("Gusk", 60, 4, 9);
  const Fighter zed = Numbers("Zed", 33, 35, 10);
  // A life of 100000 and a damage of 0.01: more than ten million hits (at a
  // life so large a hit takes only 0.0078 off), weeks.
  const Fighter slowGusk = Numbers("Gusk", 100000, 4, 0.01f);
  EXPECT_EQ(LongMatchWarnings({gusk, zed}), std::vector<std::string>{});
  EXPECT_EQ(LongMatchWarnings({slowGusk, zed}),
            std::vector<std::string>{"a match of Gusk against Gusk lasts at least 57 days at "
                                     "\"486\": the winner must land 10552839 hits or more at "
                                     "about 0.49 seconds a hit"});

  // Where only matches played can tell: two such fighters share about
  // 2 x life / damage hits, half a second each.
  const std::vector<std::string> hour =
      LongMatchWarnings({Numbers("Kip", 30, 0, 0.01f), Numbers("Pob", 50, 0, 0.01f)});
  ASSERT_EQ(hour.size(), 1u) << testing::PrintToString(hour);
  EXPECT_TRUE(hour[0].starts_with(
      "a match of Pob against Pob is expected to last about 1.3 hours at \"486\": about 9"))
      << hour[0];
}

// The game's own warning before it takes the terminal: only pairings of more
// than a day, from the roster in the file, with the file's numbers.
TEST(LongMatches, TheGameWarnsOfPairingsOfMoreThanADay) {
  std::ifstream shipped(BRAWL_DATA_DIR "/gameplay.dat", std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(shipped), {});
  // A file of this run's own: one left by another user's run cannot be written.
  const std::string path =
      testing::TempDir() + "brawl_day_long_" + std::to_string(::getpid()) + ".dat";
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string changed = bytes;
    changed.replace(changed.find(from), from.size(), to);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << changed;
    out.close();
    EXPECT_FALSE(out.fail()) << "cannot write " << path;
    return path;
  };
  EXPECT_EQ(DayLongMatchWarnings(BRAWL_DATA_DIR "/gameplay.dat"), std::vector<std::string>{});
  // Matches of weeks are named; those of an hour or so are --check's alone.
  EXPECT_EQ(DayLongMatchWarnings(with("\"Gusk\",60,4,9,", "\"Gusk\",100000,4,0.01,")),
            std::vector<std::string>{"a match of Gusk against Gusk lasts at least 57 days at "
                                     "\"486\": the winner must land 10552839 hits or more at "
                                     "about 0.49 seconds a hit"});
  EXPECT_EQ(DayLongMatchWarnings(with("\"Kip\",43,24,9,", "\"Kip\",50,0,0.01,")),
            std::vector<std::string>{});
  // A file the game refuses is the game's to say.
  EXPECT_EQ(DayLongMatchWarnings(testing::TempDir() + "no_such.dat"), std::vector<std::string>{});
  std::remove(path.c_str());
}
