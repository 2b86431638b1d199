// A recording played with no front end, on a virtual clock that moves to each
// wait's end at once: the whole session in a fraction of a second, each frame
// and note with the time it comes at in the session. Makes casts from
// recordings and checks that a recording fits its session.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/match_watcher.h"
#include "console/ports.h"
#include "recording/recording_file.h"

// The display, clock and sound of a headless replay.
class VirtualMachine final : public Display, public Clock, public AudioSink {
 public:
  std::function<void(const TextScreen&, Nanos)> onFrame;
  std::function<void(const Note&, Nanos)> onNote;

  void Present(const TextScreen& screen) override {
    if (onFrame) onFrame(screen, now_);
  }
  Nanos Now() override { return now_; }
  // Past kMostWaits, ReplayTooLong.
  void SleepUntil(Nanos deadline) override;
  // The recording's seed decides every reseed; the time of day is not read.
  double SecondsSinceMidnight() override { return 0; }
  void HeedSignals() override {}
  void Play(const Note& note) override {
    if (onNote) onNote(note, now_);
  }
  long long Waits() const { return waits_; }
  // Called every kProgressWaits waits, so that a long check can say so.
  static constexpr long long kProgressWaits = 1 << 16;
  std::function<void(long long waits)> onProgress;

 private:
  Nanos now_{0};
  long long waits_ = 0;
};

// The session ran past kMostWaits.
class ReplayTooLong : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HeadlessReplay {
  // Where the recording does not fit its session, if it does not.
  std::optional<RecordingError> mismatch;
  // The session stopped the game as it did when it was played (a fighter
  // file it refused, a match that could not end): the game's message.
  std::string stop;
  long long polls = 0;
  long long waits = 0;
  long frames = 0;
  Nanos length{0};  // the session's time, virtual
};

// Plays `recording` on `machine` (its watchers see every frame and note;
// `matches`, when given, each match's start, knockout and end).
HeadlessReplay ReplayHeadless(const Recording& recording, const std::string& path,
                              VirtualMachine& machine, MatchWatcher* matches = nullptr);
