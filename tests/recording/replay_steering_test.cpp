// A replay the player steers, on a machine whose clock moves only when it
// waits and whose keys come at given times: the pace scales every wait and
// note by its power of two, a pause holds the session's clock, a skip shows
// and sounds nothing until a poll shows another screen, and Esc ends it.
#include "recording/replay_steering.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "recording/session_keys.h"

namespace {
using std::chrono::milliseconds;
using std::chrono::seconds;

// Keys at the front end's times; the clock moves to each wait's end.
class Machine final : public Clock, public KeySource, public Display {
 public:
  std::deque<std::pair<Nanos, KeyCode>> keys;
  std::vector<TextScreen> shown;
  Nanos now{0};

  Nanos Now() override { return now; }
  void SleepUntil(Nanos deadline) override { now = std::max(now, deadline); }
  double SecondsSinceMidnight() override { return 0; }
  void HeedSignals() override {}
  std::optional<KeyCode> TakeKey(Nanos maxWait) override {
    if (!keys.empty() && keys.front().first <= now + maxWait) {
      now = std::max(now, keys.front().first);
      KeyCode key = keys.front().second;
      keys.pop_front();
      return key;
    }
    now += maxWait;
    return std::nullopt;
  }
  KeyCode WaitKey() override { return *TakeKey(seconds(1000)); }
  void Present(const TextScreen& screen) override { shown.push_back(screen); }
};

// What the steering told, line by line.
std::vector<std::string> told;
void Tell(const std::string& line) {
  told.push_back(line);
}

TextScreen ScreenWith(std::string_view text) {
  TextScreen screen;
  screen.Write(text);
  return screen;
}
}  // namespace

TEST(ReplaySteering, EachPaceScalesTheWaitsAndTheNotesAndIsTold) {
  Machine m;
  told.clear();
  ReplaySteering steering(m, m, m, Tell);
  // x1: the session's waits, to the nanosecond.
  steering.SleepUntil(steering.Now() + milliseconds(1234));
  EXPECT_EQ(m.now, milliseconds(1234));
  EXPECT_EQ(steering.Now(), milliseconds(1234));

  const struct {
    const char* keys;
    int pace;
    Nanos realForASecond;
    const char* lastTold;
  } steps[] = {
      {"++", 2, milliseconds(250), "replay pace \u00d74"},
      {"++++", 3, milliseconds(125), "replay pace \u00d78"},  // x8 is the fastest
      {"-----", -2, seconds(4), "replay pace \u00d71/4"},
      {"---", -2, seconds(4), "replay pace \u00d71/4"},  // and x1/4 the slowest: nothing more told
      {"++", 0, seconds(1), "replay pace \u00d71"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    for (const char* key = step.keys; *key != '\0'; ++key)
      m.keys.emplace_back(m.now, KeyCode(1, *key));
    steering.HeedPlayer();
    EXPECT_EQ(steering.pace(), step.pace);
    const Nanos realBefore = m.now;
    const Nanos sessionBefore = steering.Now();
    steering.SleepUntil(sessionBefore + seconds(1));
    EXPECT_EQ(m.now - realBefore, step.realForASecond);
    EXPECT_EQ(steering.Now(), sessionBefore + seconds(1));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), step.lastTold);
    const std::optional<Note> note = steering.Scaled({440, seconds(1), milliseconds(100)});
    ASSERT_TRUE(note);
    EXPECT_EQ(note->frequency, 440);
    EXPECT_EQ(note->sounding, step.realForASecond);
    EXPECT_EQ(note->silent, step.realForASecond / 10);
  }
  EXPECT_EQ(told.size(), 2u + 1u + 5u + 0u + 2u);
}

TEST(ReplaySteering, SpaceHoldsTheSessionsClockUntilSpaceAgain) {
  Machine m;
  ReplaySteering steering(m, m, m, {});
  m.keys = {{milliseconds(500), " "}, {milliseconds(2500), " "}};
  // The wait ends at 1 s; the Space that came meanwhile holds the game there
  // until the second one, at 2.5 s, and the session's clock stood still.
  steering.SleepUntil(seconds(1));
  EXPECT_EQ(m.now, milliseconds(2500));
  EXPECT_EQ(steering.Now(), seconds(1));
  EXPECT_FALSE(steering.paused());
  steering.SleepUntil(seconds(2));
  EXPECT_EQ(m.now, milliseconds(3500));
  // A pause in a poll's wait: the poll waits its whole time on the session's clock.
  m.keys = {{milliseconds(3600), " "}, {milliseconds(9000), " "}};
  steering.PollWait(seconds(1));
  EXPECT_EQ(steering.Now(), seconds(3));
  EXPECT_EQ(m.now, milliseconds(9900));
}

TEST(ReplaySteering, NSkipsUnseenAndUnheardToAPollOfAnotherScreen) {
  Machine m;
  ReplaySteering steering(m, m, m, {});
  const TextScreen selection = ScreenWith("Wins: 0");
  const TextScreen match = ScreenWith("a match");
  const TextScreen next = ScreenWith("Wins: 1");
  steering.Present(selection);
  ASSERT_EQ(m.shown.size(), 1u);
  m.keys = {{m.now, "n"}};
  steering.HeedPlayer();
  EXPECT_TRUE(steering.skipping());
  // The same screen polled again: still skipping, its waits taking no time.
  steering.Present(selection);
  steering.AtPoll();
  steering.PollWait(seconds(1));
  EXPECT_TRUE(steering.skipping());
  steering.Present(match);
  steering.SleepUntil(steering.Now() + seconds(30));
  EXPECT_FALSE(steering.Scaled({440, seconds(1), Nanos{0}}));
  EXPECT_EQ(m.shown.size(), 1u) << "nothing shown while skipping";
  EXPECT_EQ(m.now, Nanos{0}) << "the skipped play took no time";
  EXPECT_GE(steering.Now(), seconds(31));
  // The next selection screen is shown at its poll, and the replay goes on.
  steering.Present(next);
  steering.AtPoll();
  EXPECT_FALSE(steering.skipping());
  ASSERT_EQ(m.shown.size(), 2u);
  EXPECT_EQ(m.shown.back(), next);
  const Nanos session = steering.Now();
  steering.SleepUntil(session + seconds(1));
  EXPECT_EQ(m.now, seconds(1));
}

TEST(ReplaySteering, EscEndsTheReplayWhereverItIsPressed) {
  for (const char* before : {"", " ", "n", "+"}) {
    SCOPED_TRACE(before);
    Machine m;
    ReplaySteering steering(m, m, m, {});
    steering.Present(TextScreen());
    if (*before != '\0') m.keys.emplace_back(Nanos{0}, before);
    // Typed right after it (a skip takes no time of the machine's: the Esc
    // is there at its next look at the keys).
    m.keys.emplace_back(Nanos{0}, kKeyEsc);
    EXPECT_THROW(steering.PollWait(seconds(5)), ReplayOver);
  }
}
