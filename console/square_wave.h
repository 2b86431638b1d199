// The tone generator's voice: each note as a square wave at a fixed, comfortable
// level, faded in and out over a couple of milliseconds so note edges never
// click. A plain model that renders samples; the sound device only copies them.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "console/ports.h"

class SquareWave {
 public:
  // The wave's peak as a fraction of full scale; a square wave sounds loud for its level.
  static constexpr float kLevel = 0.2f;
  // How long the fade in at the start and the fade out at the end of the sounding span last.
  static constexpr Nanos kRamp = std::chrono::milliseconds(2);

  explicit SquareWave(int sampleRate);

  // The note begins `afterSamples` samples into what is rendered next (at once
  // by default): it sounds for its sounding span, fading in and out inside it,
  // and is silent after that. A note that is still sounding when the next one
  // begins fades over into it, uncut. A note still waiting to begin when
  // another is started begins at once, so none is lost.
  void Start(const Note& note, long afterSamples = 0);

  // The next samples, in the range -1 to 1 or as signed 16-bit values.
  void Render(std::span<float> out);
  void Render(std::span<std::int16_t> out);

  // True while a note sounds (its fade out included) or waits to begin.
  bool Sounding() const {
    return waiting_.has_value() || position_ < soundingSamples_ || rampLevel_ > 0;
  }
  // Samples until the last note started has sounded out; 0 when silent.
  long RemainingSamples() const;
  int SampleRate() const { return sampleRate_; }

 private:
  void Begin(const Note& note);
  float NextSample();

  int sampleRate_;
  double phase_ = 0;      // where in its period the wave is, 0 to 1; the first half is high
  double phaseStep_ = 0;  // frequency / sample rate
  long position_ = 0;     // samples since the note started
  long soundingSamples_ = 0;
  long rampSamples_ = 1;         // the fade's length in samples
  long rampLevel_ = 0;           // 0 (silent) to rampSamples_ (full level)
  std::optional<Note> waiting_;  // the note that begins after `waitSamples_` more samples
  long waitSamples_ = 0;
};
