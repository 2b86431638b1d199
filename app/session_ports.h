// The ports a played session hands the Console: the front end's own, or, as
// the session's plan asks, its keys recorded or replayed, its frames cast, its
// fighters held as recorded. With no recording options they are the front
// end's ports unchanged.
#pragma once

#include <optional>

#include "app/match_log.h"
#include "app/session_plan.h"
#include "console/random_source.h"
#include "core/game.h"
#include "recording/cast_file.h"
#include "recording/held_data_file.h"
#include "recording/replay_random.h"
#include "recording/replay_steering.h"
#include "recording/session_keys.h"

class SessionPorts {
 public:
  // `keys` and `clock` are the front end's; `files` the disk's.
  SessionPorts(SessionPlan& plan, Display& display, KeySource& keys, Clock& clock,
               DataFileSource& files);
  SessionPorts(const SessionPorts&) = delete;
  SessionPorts& operator=(const SessionPorts&) = delete;

  Display& display() {
    if (castDisplay_) return *castDisplay_;
    return steeredDisplay_ ? static_cast<Display&>(*steeredDisplay_) : display_;
  }
  KeySource& keys();
  Clock& clock() { return steeredClock_ ? static_cast<Clock&>(*steeredClock_) : clock_; }
  // The front end's sound, or in a replay the player steers, the same scaled
  // to the replay's pace and silent while it skips.
  AudioSink& audio(AudioSink& sound);
  RandomSource& random() {
    return plan_.seeded ? static_cast<RandomSource&>(replayRandom_) : clockRandom_;
  }
  DataFileSource& dataFiles() { return held_ ? static_cast<DataFileSource&>(*held_) : files_; }
  GameOptions options() const { return {.speed = plan_.speed, .demo = plan_.demo}; }
  // The cast's markers and the results log, or null when neither is kept.
  MatchWatcher* matchWatcher() { return matchLog_ ? &*matchLog_ : nullptr; }

 private:
  SessionPlan& plan_;
  Display& display_;
  KeySource& keys_;
  Clock& clock_;
  DataFileSource& files_;
  SeededRandom clockRandom_;
  ReplayRandom replayRandom_;
  std::optional<HeldDataFile> held_;
  std::optional<RecordingKeys> recordingKeys_;
  std::optional<ReplayKeys> replayKeys_;
  std::optional<ReplaySteering> steering_;
  std::optional<SteeredClock> steeredClock_;
  std::optional<SteeredDisplay> steeredDisplay_;
  std::optional<SteeredAudio> steeredAudio_;
  std::optional<CastFile> cast_;
  std::optional<CastDisplay> castDisplay_;
  std::optional<MatchLog> matchLog_;
};

// --replay with --cast: the cast made from the recording at once, with no
// front end. Returns the exit status; a failure is written to standard error.
int MakeCastFromRecording(SessionPlan& plan);
