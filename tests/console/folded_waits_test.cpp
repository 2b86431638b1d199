// Folded waits: the machine is asked to wait only up to a moment that shows or
// plays something (or reads keys), and every frame and note keeps the moment it
// has when every beat is waited as the game speaks it.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/delay.h"
#include "support/test_console.h"

using namespace std::chrono_literals;

namespace {

// What happened, with the virtual time it happened at: "frame", "note", "keys"
// and, for the machine, "wait" with the deadline it was asked to wait until.
struct Happening {
  std::string what;
  long long atMs;
  friend bool operator==(const Happening&, const Happening&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Happening& h) {
    return out << h.what << '@' << h.atMs;
  }
};

long long Ms(Nanos n) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(n).count();
}

using Kind = TimedPorts::Happening::Kind;

std::vector<Happening> Happenings(const TimedPorts& ports) {
  std::vector<Happening> out;
  for (const TimedPorts::Happening& h : ports.timeline) {
    const char* what = h.kind == Kind::kFrame  ? "frame"
                       : h.kind == Kind::kNote ? "note"
                       : h.kind == Kind::kKeys ? "keys"
                                               : "wait";
    out.push_back({what, Ms(h.at)});
  }
  return out;
}

// The moments a player meets: each change of the screen, each note heard.
std::vector<Happening> Met(const TimedPorts& ports, bool heard) {
  std::vector<Happening> out;
  const TextScreen* last = nullptr;
  for (const TimedPorts::Happening& h : ports.timeline) {
    if (h.kind == Kind::kFrame) {
      if (last == nullptr || !h.screen.SameCells(*last)) out.push_back({"frame", Ms(h.at)});
      last = &h.screen;
    }
    if (heard && h.kind == Kind::kNote) out.push_back({"note", Ms(h.at)});
  }
  return out;
}

void Draw(Console& con, int column) {
  SetCursor(con, 12, column);
  PrintText(con, "☺"_cp);
}

struct Train {
  const char* what;
  bool audible;
  std::deque<KeyCode> keys;
  std::function<void(Console&)> play;
  // The frames, notes, key reads and the machine's waits (by their deadlines)
  // with the waits folded.
  std::vector<Happening> folded;
};

}  // namespace

TEST(FoldedWaits, TheMachineWaitsOnlyUntilSomethingIsShownPlayedOrRead) {
  // "l8" at tempo 120 is a 250 ms note: 7/8 sounding, 1/8 silent.
  const Train trains[] = {
      {"a note's end followed at once by a wait",
       true,
       {"x"},
       [](Console& con) {
         PlayTones(con, "l8 c");
         PresentAndWait(con, 225ms);
         Draw(con, 10);
         PresentAndWait(con, 40ms);
         PollKey(con);
       },
       {{"frame", 0}, {"note", 0}, {"wait", 475}, {"frame", 475}, {"wait", 515}, {"keys", 515}}},
      {"a tune's notes each wake to start the next",
       true,
       {"x"},
       [](Console& con) {
         PlayTones(con, "l8 cd");
         Draw(con, 10);
         PresentAndWait(con, 40ms);
         PollKey(con);
       },
       {{"frame", 0},
        {"note", 0},
        {"wait", 250},
        {"note", 250},
        {"wait", 500},
        {"frame", 500},
        {"wait", 540},
        {"keys", 540}}},
      {"a muted tune wakes for none of its notes",
       false,
       {"x"},
       [](Console& con) {
         PlayTones(con, "l8 cde");
         PresentAndWait(con, 300ms);
         Draw(con, 10);
         PresentAndWait(con, 40ms);
         Draw(con, 20);
         ShowScreen(con);
       },
       {{"frame", 0},
        {"note", 0},
        {"note", 0},
        {"note", 0},
        {"wait", 1050},
        {"frame", 1050},
        {"wait", 1090},
        {"frame", 1090}}},
      {"a beat that draws each time wakes each time",
       true,
       {"x"},
       [](Console& con) {
         for (int column = 1; column <= 3; ++column) {
           Draw(con, column);
           Delay(con, 1000);
         }
         ReadKeys(con, 1);
       },
       {{"frame", 0},
        {"wait", 30},
        {"frame", 30},
        {"wait", 60},
        {"frame", 60},
        {"wait", 90},
        {"keys", 90}}},
      {"an idle screen's waits without a change fold into the key read",
       true,
       {"x"},
       [](Console& con) {
         Draw(con, 5);
         PresentAndWait(con, 100ms);
         PresentAndWait(con, 100ms);
         Delay(con, 0);
         PresentAndWait(con, 100ms);
         PollKey(con);
       },
       {{"frame", 0}, {"wait", 300}, {"keys", 300}}},
      {"a changed screen's short poll that finds no key folds into the idle poll after it",
       true,
       {kNoKey, kNoKey, "x"},
       [](Console& con) {
         Draw(con, 5);
         PollKey(con);  // the screen changed: a short poll
         PollKey(con);  // idle
         PollKey(con);  // idle
       },
       {{"frame", 0}, {"keys", 0}, {"keys", 10}, {"keys", 1010}}},
      {"a short poll that finds no key is waited out before the pass after it shows a change",
       true,
       {kNoKey, "x"},
       [](Console& con) {
         Draw(con, 5);
         PollKey(con);
         Draw(con, 20);  // as the help screen takes its prompt box away
         PollKey(con);
       },
       {{"frame", 0}, {"keys", 0}, {"wait", 10}, {"frame", 10}, {"keys", 10}}},
  };
  for (const Train& train : trains) {
    SCOPED_TRACE(train.what);
    // Polls take their time in both, as on the machine.
    TestConsole spoken;
    spoken.keys = train.keys;
    TimedPorts spokenPorts(spoken);
    train.play(spokenPorts.con);
    TestConsole folded;
    folded.keys = train.keys;
    TimedPorts foldedPorts(folded);
    FoldWaits(foldedPorts.con, train.audible);
    train.play(foldedPorts.con);

    EXPECT_EQ(Happenings(foldedPorts), train.folded);
    EXPECT_EQ(Met(foldedPorts, train.audible), Met(spokenPorts, train.audible))
        << "every change and every note heard keeps its moment";
    EXPECT_EQ(folded.Notes().size(), spoken.Notes().size());
    EXPECT_EQ(folded.now, spoken.now) << "the train ends at the same moment";
  }
}

TEST(FoldedWaits, AReseedAfterAnOwedWaitTakesTheTimeOfDayTheWaitEndsAt) {
  // The time of day the reseed reads: through a random source that keeps it.
  struct KeptSeed final : RandomSource {
    float Next() override { return 0.5f; }
    void Reseed(double seconds) override { seed = seconds; }
    double seed = 0;
  };
  for (const bool fold : {false, true}) {
    SCOPED_TRACE(fold ? "folded" : "spoken");
    TestConsole t;
    KeptSeed seed;
    Console con(t.con.display, t.con.keys, t.con.clock, t.con.audio, seed, t.con.dataFiles);
    if (fold) FoldWaits(con, true);
    PresentAndWait(con, 500ms);
    ReseedFromClock(con);
    EXPECT_DOUBLE_EQ(seed.seed, 3600.5);
  }
}
