#include "console/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "support/test_console.h"

using namespace std::chrono_literals;

TEST(Console, DrawingAloneShowsNothing) {
  TestConsole t;
  ClearScreen(t.con);
  SetColor(t.con, 14);
  SetCursor(t.con, 12, 30);
  PrintLine(t.con, "☺"_cp);
  PrintNumberLine(t.con, 200);
  EXPECT_TRUE(t.events.empty());
}

TEST(Console, EveryWaitAndKeyReadShowsTheScreenFirst) {
  struct Case {
    const char* what;
    std::function<void(Console&)> run;
  };
  const Case cases[] = {
      {"Delay", [](Console& con) { Delay(con, 10); }},
      {"PlayTones", [](Console& con) { PlayTones(con, "l25 o3 c"); }},
      {"PollKey", [](Console& con) { PollKey(con); }},
      {"ReadKeys", [](Console& con) { ReadKeys(con, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestConsole t;
    t.keys = {"x"};
    SetColor(t.con, 9);
    SetCursor(t.con, 13, 30);
    PrintText(t.con, "/│\\"_cp);
    c.run(t.con);
    ASSERT_FALSE(t.events.empty());
    const auto* frame = std::get_if<FrameEvent>(&t.events.front());
    ASSERT_NE(frame, nullptr) << "the screen is shown before anything else happens";
    EXPECT_EQ(TextAt(frame->screen, 13, 30, 3), "/│\\");
    EXPECT_EQ(ColorAt(frame->screen, 13, 31), 9);
  }
}

TEST(Console, KeysComeInTypingOrderAndAKeyWithoutACharacterReadsAsZero) {
  TestConsole t;
  t.keys = {kNoKey, kKeyUp, "g", "r", kKeyF1, "m"};
  EXPECT_EQ(PollKey(t.con), kNoKey);
  EXPECT_EQ(PollKey(t.con), kKeyUp);
  EXPECT_EQ(PollKey(t.con), "g");
  EXPECT_EQ(ReadKeys(t.con, 3), std::string("r\0m", 3));
  EXPECT_TRUE(t.WaitTicks().empty()) << "reading keys is not a wait of the game's";
}

TEST(Console, DrawingBetweenBeatsDoesNotStretchTheAnimation) {
  // Each Delay is counted from the end of the last one while the game only drew
  // in between, so the time a frame takes to draw comes out of its beat.
  TestConsole t;
  Delay(t.con, 1000);  // 30 ms
  t.now += 5ms;
  Delay(t.con, 1000);
  EXPECT_EQ(t.now, 60ms);
  ASSERT_EQ(t.WaitTicks().size(), 2u);
  EXPECT_LT(t.WaitTicks()[1], 1000);

  // Reading the keyboard starts a new count: the next beat is whole again.
  t.keys = {kNoKey};
  PollKey(t.con);
  t.now += 5ms;
  Delay(t.con, 1000);
  EXPECT_EQ(t.now, 95ms);
}

TEST(Console, AWholeNumberBelowABoundIsTheDrawScaledAndRoundedDown) {
  struct Case {
    float draw;
    int count;
    int expected;
  };
  // The largest draw below 1, and draws right at and just below a hundredth.
  const float justBelowOne = std::nextafter(1.0f, 0.0f);
  const Case cases[] = {
      {0.0f, 100, 0},    {justBelowOne, 100, 99}, {0.5f, 100, 50}, {0.505f, 100, 50},
      {0.515f, 100, 51}, {justBelowOne, 10, 9},   {0.35f, 10, 3},  {0.0f, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.draw) + " below " + std::to_string(c.count));
    TestConsole t;
    t.draws = {c.draw};
    t.strictDraws = true;
    EXPECT_EQ(NextRandomBelow(t.con, c.count), c.expected);
  }
}

TEST(Console, APollThatShowsTheSameScreenAgainMayWaitLongForAKey) {
  // Records how long each poll was allowed to wait.
  class WaitRecorder final : public KeySource {
   public:
    std::vector<Nanos> waits;
    std::optional<KeyCode> TakeKey(Nanos maxWait) override {
      waits.push_back(maxWait);
      return std::nullopt;
    }
    KeyCode WaitKey() override { return "x"; }
  } keys;
  TestConsole t;
  Console con(t.con.display, keys, t.con.clock, t.con.audio, t.con.random, t.con.dataFiles);

  PollKey(con);  // the first poll of a screen
  PollKey(con);  // nothing changed: idle
  SetCursor(con, 2, 2);
  SetColor(con, 11);
  PrintText(con, "╔═════╗"_cp);  // a box for one poll, as the help screen's wrong answer leaves it
  PollKey(con);
  SetCursor(con, 2, 2);
  SetColor(con, 7);
  PrintText(con, "       "_cp);  // and gone again: a poll right after a change stays short
  PollKey(con);
  PollKey(con);
  ASSERT_EQ(keys.waits.size(), 5u);
  EXPECT_LE(keys.waits[0], 10ms);
  EXPECT_GE(keys.waits[1], 500ms) << "an idle poll lets the game wake at most twice a second";
  EXPECT_LE(keys.waits[2], 10ms) << "the changed screen is polled as quickly as before";
  EXPECT_LE(keys.waits[3], 10ms) << "the screen changed back: still a change";
  EXPECT_GE(keys.waits[4], 500ms);
}

TEST(Console, OnlyAPollOfAnUnchangedScreenMayWaitForAKeyWithNoTimer) {
  // Records which polls were made as idle ones, and hands out a key at each.
  class IdleRecorder final : public KeySource {
   public:
    std::vector<char> polls;  // 't': a timed poll, 'i': an idle one
    std::optional<KeyCode> TakeKey(Nanos) override {
      polls.push_back('t');
      return std::nullopt;
    }
    KeyCode WaitKey() override { return "x"; }
    std::optional<KeyCode> TakeKeyWhenIdle(Nanos) override {
      polls.push_back('i');
      return "k";
    }
  } keys;
  TestConsole t;
  Console con(t.con.display, keys, t.con.clock, t.con.audio, t.con.random, t.con.dataFiles);

  EXPECT_EQ(PollKey(con), kNoKey);  // the first poll of a screen
  EXPECT_EQ(PollKey(con), "k") << "the idle poll's key is the poll's";
  PrintText(con, "x"_cp);
  PollKey(con);
  ClearScreen(con);
  PollKey(con);
  PollKey(con);
  EXPECT_EQ(std::string(keys.polls.begin(), keys.polls.end()), "titti");
  EXPECT_TRUE(t.WaitTicks().empty()) << "no poll is a wait of the game's";
}
