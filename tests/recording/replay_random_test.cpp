// --seed: with the same seed and the same keys a session replays exactly,
// whatever the time of day; without it the clock decides as before.
#include "recording/replay_random.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
#include "support/test_console.h"

namespace {
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";

// The test Console's clock, but with a time of day of the test's choosing.
class TimeOfDay final : public Clock {
 public:
  TimeOfDay(Clock& clock, double start) : clock_(clock), seconds_(start) {}
  Nanos Now() override { return clock_.Now(); }
  void SleepUntil(Nanos deadline) override { clock_.SleepUntil(deadline); }
  // Moves on at every reading, as a real clock would between two reseeds.
  double SecondsSinceMidnight() override { return seconds_ += 0.731; }
  void HeedSignals() override { clock_.HeedSignals(); }

 private:
  Clock& clock_;
  double seconds_;
};

// A session: speed "286", three matches with the random sides, Esc. Returns every frame.
std::vector<TextScreen> Session(RandomSource& random, double timeOfDay) {
  TestConsole t;
  TimeOfDay clock(t.con.clock, timeOfDay);
  Console con(t.con.display, t.con.keys, clock, t.con.audio, random, t.con.dataFiles);
  t.keys = {"1", kKeyEnter, kKeyUp, kKeyEnter, kKeyLeft, kKeyEnter, kKeyEsc};
  RunGame(con, kShippedFile);
  return t.Frames();
}
}  // namespace

TEST(ReplayRandom, TheSameSeedAndKeysReplayTheSameFramesAtAnyTimeOfDay) {
  ReplayRandom morning(2026);
  ReplayRandom evening(2026);
  const std::vector<TextScreen> first = Session(morning, 8 * 3600.0);
  const std::vector<TextScreen> second = Session(evening, 20 * 3600.0);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(first[i] == second[i]);
  }

  ReplayRandom other(2027);
  EXPECT_FALSE(Session(other, 8 * 3600.0) == first) << "another seed, another session";
}

TEST(ReplayRandom, WithoutASeedTheTimeOfDayDecides) {
  SeededRandom morning;
  SeededRandom evening;
  EXPECT_FALSE(Session(morning, 8 * 3600.0) == Session(evening, 20 * 3600.0));
}

TEST(ReplayRandom, EachReseedTakesTheNextValueOfTheSeedsSequence) {
  // The draws after each reseed: the same for the same seed, whatever the
  // clock says, and different from one reseed to the next.
  ReplayRandom a(5);
  ReplayRandom b(5);
  std::vector<float> afterReseeds;
  for (int reseed = 0; reseed < 4; ++reseed) {
    a.Reseed(100.0 * reseed);
    b.Reseed(9999.0);
    const float draw = a.Next();
    EXPECT_EQ(draw, b.Next());
    afterReseeds.push_back(draw);
  }
  std::sort(afterReseeds.begin(), afterReseeds.end());
  EXPECT_EQ(std::unique(afterReseeds.begin(), afterReseeds.end()), afterReseeds.end());
}

TEST(ReplayRandom, ParseSeedTakesWholeNumbersThatFit) {
  EXPECT_EQ(ParseSeed("0"), 0u);
  EXPECT_EQ(ParseSeed("42"), 42u);
  EXPECT_EQ(ParseSeed("18446744073709551615"), 18446744073709551615ull);
  for (const char* bad : {"", "-1", "+1", "18446744073709551616", "1.5", "12abc", " 7", "0x10"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseSeed(bad).has_value());
  }
}
