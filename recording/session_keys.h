// The key source of a recorded or replayed session. Both count the game's key
// polls and key waits (every TakeKey and WaitKey, from 0): a key is kept with
// the number of the poll that took it, so a replay hands it out at the same
// poll whatever the speed of the machine.
#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/ports.h"
#include "recording/recording_file.h"
#include "recording/replay_over.h"

class ReplaySteering;

// The recording does not fit its session: the game waited for a key where the
// recording has none, or the session ended with keys left.
class ReplayMismatch : public std::runtime_error {
 public:
  explicit ReplayMismatch(RecordingError error)
      : std::runtime_error(error.reason), error(std::move(error)) {}
  RecordingError error;
};

// The recording could not be written (a full disk): the game stops rather than
// keep a recording that lacks what the player did.
class RecordingWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Passes the player's keys on and writes each one to `fd` as it is taken, with
// one write, so that a crash or a hang-up keeps every key taken until then.
// A poll that gives no key has waited its whole `maxWait` (it asks again if
// the front end gave up early), so every poll is one poll in the replay too.
class RecordingKeys final : public KeySource {
 public:
  RecordingKeys(KeySource& player, Clock& clock, int fd, std::string path)
      : player_(player), clock_(clock), fd_(fd), path_(std::move(path)) {}

  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  KeyCode WaitKey() override;
  long long Polls() const { return polls_; }

 private:
  void Keep(long long poll, const KeyCode& key);

  KeySource& player_;
  Clock& clock_;
  int fd_;
  std::string path_;
  long long polls_ = 0;
};

// Hands out a recording's keys at their polls; a poll without a key waits its
// whole `maxWait` on the clock. The player's own keys (`player`, none when the
// replay is headless) do nothing but Esc, which ends the replay.
class ReplayKeys final : public KeySource {
 public:
  ReplayKeys(const std::vector<RecordedKey>& keys, Clock& clock, KeySource* player)
      : keys_(keys), clock_(clock), player_(player) {}

  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  KeyCode WaitKey() override;
  // Takes the player's waiting keys without waiting: Esc ends the replay.
  void HeedPlayer();
  // With the player steering the replay, the player's keys and the polls'
  // waits go to `steering` (which outlives this).
  void Steer(ReplaySteering* steering) { steering_ = steering; }
  // The first key the session did not take, if any.
  const RecordedKey* Unused() const { return next_ < keys_.size() ? &keys_[next_] : nullptr; }
  long long Polls() const { return polls_; }

 private:
  const std::vector<RecordedKey>& keys_;
  Clock& clock_;
  KeySource* player_;
  ReplaySteering* steering_ = nullptr;
  std::size_t next_ = 0;
  long long polls_ = 0;
};

// The clock of a replay on a machine: the front end's, but after every wait
// the player's keys are looked at, so that Esc ends the replay within a beat
// even in the middle of a match.
class ReplayClock final : public Clock {
 public:
  ReplayClock(Clock& clock, ReplayKeys& keys) : clock_(clock), keys_(keys) {}
  Nanos Now() override { return clock_.Now(); }
  void SleepUntil(Nanos deadline) override {
    clock_.SleepUntil(deadline);
    keys_.HeedPlayer();
  }
  double SecondsSinceMidnight() override { return clock_.SecondsSinceMidnight(); }
  void HeedSignals() override { clock_.HeedSignals(); }

 private:
  Clock& clock_;
  ReplayKeys& keys_;
};
