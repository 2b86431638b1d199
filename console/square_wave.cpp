#include "console/square_wave.h"

#include <algorithm>
#include <cmath>

SquareWave::SquareWave(int sampleRate) : sampleRate_(sampleRate) {}

namespace {
long SamplesIn(Nanos span, int sampleRate) {
  return std::lround(static_cast<double>(span.count()) * sampleRate / 1e9);
}
}  // namespace

void SquareWave::Start(const Note& note, long afterSamples) {
  if (waiting_) Begin(*waiting_);
  waiting_.reset();
  if (afterSamples <= 0) {
    Begin(note);
    return;
  }
  waiting_ = note;
  waitSamples_ = afterSamples;
}

void SquareWave::Begin(const Note& note) {
  const bool wasSounding = position_ < soundingSamples_ || rampLevel_ > 0;
  // A pitch the sample rate cannot carry would only alias into noise: it rests instead.
  const bool audible = note.frequency > 0 && note.frequency < sampleRate_ / 2.0f;
  const long sounding = audible ? std::max(0L, SamplesIn(note.sounding, sampleRate_)) : 0;
  // A note too short for two whole fades fades for half its length each way.
  const long ramp = std::max(1L, std::min(SamplesIn(kRamp, sampleRate_), sounding / 2));
  // Keep the loudness where it is, on the new fade's scale, so nothing jumps.
  rampLevel_ = (rampLevel_ * ramp + rampSamples_ / 2) / rampSamples_;
  rampSamples_ = ramp;
  if (!wasSounding) phase_ = 0;
  if (audible) phaseStep_ = static_cast<double>(note.frequency) / sampleRate_;
  position_ = 0;
  soundingSamples_ = sounding;
}

long SquareWave::RemainingSamples() const {
  if (waiting_) {
    return waitSamples_ + std::max(0L, SamplesIn(waiting_->sounding, sampleRate_));
  }
  return std::max(soundingSamples_ - position_, rampLevel_);
}

float SquareWave::NextSample() {
  if (waiting_ && waitSamples_-- == 0) {
    Begin(*waiting_);
    waiting_.reset();
  }
  float envelope;
  if (position_ < soundingSamples_ - rampSamples_) {
    rampLevel_ = std::min(rampSamples_, rampLevel_ + 1);
    envelope = static_cast<float>(rampLevel_) / static_cast<float>(rampSamples_);
  } else {
    // The fade out ends on the note's last sounding sample.
    envelope = static_cast<float>(rampLevel_) / static_cast<float>(rampSamples_);
    rampLevel_ = std::max(0L, rampLevel_ - 1);
  }
  if (position_ < soundingSamples_) ++position_;
  const float value = (phase_ < 0.5 ? kLevel : -kLevel) * envelope;
  phase_ += phaseStep_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return value;
}

void SquareWave::Render(std::span<float> out) {
  for (float& sample : out) sample = NextSample();
}

void SquareWave::Render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    sample = static_cast<std::int16_t>(std::lrint(NextSample() * 32767.0f));
  }
}
