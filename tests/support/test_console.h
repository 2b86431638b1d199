// The test Console: a display that records every presented frame, scripted
// keys, a virtual clock that advances at once, an audio sink that records notes
// and a random source fed with given draws. Everything lands in one timeline,
// so a test sees frames, waits, notes and reseeds in the order they happened.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/delay.h"
#include "console/random_source.h"
#include "platform/system/data_files.h"

// The script of keys ran out while the game still wanted one.
struct KeysRanOut : std::runtime_error {
  KeysRanOut() : std::runtime_error("the test's key script ran out") {}
};

// The given random draws ran out while strictDraws was set.
struct DrawsRanOut : std::runtime_error {
  DrawsRanOut() : std::runtime_error("the test's random draws ran out") {}
};

struct FrameEvent {
  TextScreen screen;
};
struct WaitEvent {
  long ticks;  // the wait in DelayTicks (a tune's wait counts its whole length)
  Nanos span;
};
struct NoteEvent {
  Note note;
};
struct ReseedEvent {};
struct DrawEvent {
  float value;
};
using TestEvent = std::variant<FrameEvent, WaitEvent, NoteEvent, ReseedEvent, DrawEvent>;

class TestConsole final : Display, KeySource, Clock, AudioSink, RandomSource, DataFileSource {
 public:
  TestConsole();
  // The Console records into the TestConsole it was made with: a copy would
  // record into the original, so there are none.
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;

  Console con;
  std::vector<TestEvent> events;
  // Off: nothing lands in `events` (a long run's draws alone would fill the memory).
  bool record = true;

  // Keys: each entry is one poll's answer; an empty entry is a poll with no key
  // waiting. WaitKey skips empty entries. When the script is used up, key reads throw.
  std::deque<KeyCode> keys;

  // Random draws, used in order. When they run out the draws come from a seeded
  // generator, or with strictDraws set a draw throws DrawsRanOut.
  std::deque<float> draws;
  bool strictDraws = false;

  // Sets the draws so that INT(r x 100) gives each of the values.
  void DrawsPercent(std::initializer_list<int> values);

  // The recorded frames, in order.
  std::vector<TextScreen> Frames() const;
  // The frame presented last before each wait (one entry per wait of Delay or a tune note).
  std::vector<TextScreen> FramesBeforeWaits() const;
  // Every Delay and tune wait, in ticks.
  std::vector<long> WaitTicks() const;
  long TotalWaitTicks() const;
  std::vector<Note> Notes() const;
  int Reseeds() const;
  // Forget what was recorded so far (the screen stays as it is).
  void ClearEvents() { events.clear(); }

  // Data files held in memory, by path; any other path is read from the disk
  // the way the game reads it.
  std::map<std::string, std::string> dataFiles;

  // How often the game heeded signals outside a wait, and how often it waited
  // (counted also when nothing is recorded).
  long heeds = 0;
  long waits = 0;

  Nanos now{0};

 private:
  void Present(const TextScreen& screen) override;
  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  KeyCode WaitKey() override;
  Nanos Now() override { return now; }
  void SleepUntil(Nanos deadline) override;
  double SecondsSinceMidnight() override { return 3600.0 + now.count() / 1e9; }
  void Play(const Note& note) override;
  float Next() override;
  void Reseed(double secondsSinceMidnight) override;
  void HeedSignals() override { ++heeds; }
  DataFileRead Read(const std::string& path) override;
  void Record(TestEvent event);

  SeededRandom fallback_;
  DiskDataFiles disk_;
};

// A Console on the test Console's ports as a machine runs them: a poll that
// finds no key takes its time on the virtual clock (the test Console's own
// polls take none), and the key of an idle poll comes once the short poll
// before it has run out, as a player who types poll by poll would. It keeps
// one timeline with the time of everything: frames and notes as the player
// meets them, key reads, and the waits the machine is asked for (by their
// deadlines), for comparing the game with its waits folded and not.
class TimedPorts final : public Display, public KeySource, public Clock, public AudioSink {
 public:
  struct Happening {
    enum class Kind { kFrame, kNote, kKeys, kWait } kind;
    Nanos at;
    TextScreen screen;  // of a frame
  };
  explicit TimedPorts(TestConsole& t)
      : con(*this, *this, *this, *this, t.con.random, t.con.dataFiles), t_(t) {}
  TimedPorts(const TimedPorts&) = delete;
  TimedPorts& operator=(const TimedPorts&) = delete;

  Console con;
  std::vector<Happening> timeline;
  long machineWaits = 0;

  void Present(const TextScreen& screen) override {
    timeline.push_back({Happening::Kind::kFrame, t_.now, screen});
    t_.con.display.Present(screen);
  }
  void Play(const Note& note) override {
    timeline.push_back({Happening::Kind::kNote, t_.now, {}});
    t_.con.audio.Play(note);
  }
  std::optional<KeyCode> TakeKey(Nanos maxWait) override {
    timeline.push_back({Happening::Kind::kKeys, t_.now, {}});
    std::optional<KeyCode> key = t_.con.keys.TakeKey(maxWait);
    shortPollEnds_ = Nanos{-1};
    if (!key) {
      t_.now += maxWait;
      if (maxWait == Nanos{0}) shortPollEnds_ = t_.now + kShortPoll;
    }
    return key;
  }
  std::optional<KeyCode> TakeKeyWhenIdle(Nanos pollSpan) override {
    t_.now = std::max(t_.now, shortPollEnds_);
    return TakeKey(pollSpan);
  }
  KeyCode WaitKey() override {
    timeline.push_back({Happening::Kind::kKeys, t_.now, {}});
    return t_.con.keys.WaitKey();
  }
  Nanos Now() override { return t_.now; }
  void SleepUntil(Nanos deadline) override {
    ++machineWaits;
    timeline.push_back({Happening::Kind::kWait, deadline, {}});
    t_.con.clock.SleepUntil(deadline);
  }
  double SecondsSinceMidnight() override { return t_.con.clock.SecondsSinceMidnight(); }
  void HeedSignals() override { t_.con.clock.HeedSignals(); }

 private:
  TestConsole& t_;
  Nanos shortPollEnds_{-1};
};

// The text of `length` cells from (row, column) of a frame, as UTF-8 (so tests
// can compare with the glyphs as the game writes them).
std::string TextAt(const TextScreen& screen, int row, int column, int length);
// A whole row, as UTF-8.
std::string RowText(const TextScreen& screen, int row);
// The colour of one cell.
int ColorAt(const TextScreen& screen, int row, int column);
