/*
 * Lays replaying, recording, steering and casting over the front end's ports as the plan asks. The
 * constructor builds the layers, and an accessor falls back to the front end's port where its
 * layer is absent. A cast made straight from a recording skips all this and replays on a virtual
 * machine.
 */
#include "app/session_ports.h"

#include <cstdio>
#include <exception>

#include "console/outside_text.h"
#include "recording/headless_replay.h"

SessionPorts::SessionPorts(SessionPlan& plan, Display& display, KeySource& keys, Clock& clock,
                           DataFileSource& files)
    : plan_(plan),
      display_(display),
      keys_(keys),
      clock_(clock),
      files_(files),
      replayRandom_(plan.seed) {
  if (plan.fighters) held_.emplace(*plan.fighters);
  if (plan.replay) {
    replayKeys_.emplace(plan.replay->keys, clock, &keys);
    // Each change of pace is told on standard error, which the front end
    // holds until the terminal is given back: after the replay.
    steering_.emplace(clock, keys, display, [](const std::string& line) {
      std::fprintf(stderr, "brawlomatic: %s\n", line.c_str());
    });
    // The keys are built first, so they get their steering afterwards, by pointer.
    replayKeys_->Steer(&*steering_);
    steeredClock_.emplace(clock, *steering_);
    steeredDisplay_.emplace(*steering_);
  } else if (plan.record.get() >= 0) {
    recordingKeys_.emplace(keys, clock, plan.record.get(), plan.recordPath);
  }
  if (plan.cast.get() >= 0) {
    cast_.emplace(plan.cast.get(), plan.castPath, *plan.castProfile);
    castDisplay_.emplace(display, clock, *cast_);
  }
  // The parameter hides the accessor, hence this->clock(): a replay's matches are timed on the
  // steered clock, which must already be built.
  if (cast_ || plan.results.get() >= 0)
    matchLog_.emplace(this->clock(), cast_ ? &*cast_ : nullptr, plan.results.get(),
                      plan.resultsPath);
}

AudioSink& SessionPorts::audio(AudioSink& sound) {
  if (!steering_) return sound;
  // Built once: a later call returns the wrapper around the first sound, whatever it passes.
  if (!steeredAudio_) steeredAudio_.emplace(sound, *steering_);
  return *steeredAudio_;
}

KeySource& SessionPorts::keys() {
  if (replayKeys_) return *replayKeys_;
  if (recordingKeys_) return *recordingKeys_;
  return keys_;
}

int MakeCastFromRecording(SessionPlan& plan) {
  try {
    CastFile cast(plan.cast.get(), plan.castPath, *plan.castProfile);
    VirtualMachine machine;
    // Set before the replay runs, and the cast is declared before the machine so that it outlives
    // this reference.
    machine.onFrame = [&](const TextScreen& screen, Nanos at) { cast.Frame(screen, at); };
    MatchLog log(machine, &cast, plan.results.get(), plan.resultsPath);
    ReplayHeadless(*plan.replay, plan.replayPath, machine, &log);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "brawlomatic: %s\n", ShowOutsideText(error.what()).c_str());
    return 1;
  }
  return 0;
}
