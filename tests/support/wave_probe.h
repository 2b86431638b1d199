// Listening to rendered samples: where a note sounds, its pitch from the
// wave's sign changes, and how fast its loudness moves from one sample to the next.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// The first and last sample that is not silent.
struct SoundingRun {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t Length() const { return last - first + 1; }
};

template <typename Sample>
std::optional<SoundingRun> FindSoundingRun(std::span<const Sample> samples) {
  std::optional<SoundingRun> run;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (!run) run = SoundingRun{i, i};
    run->last = i;
  }
  return run;
}

// The indices where the wave changes sign (the sample after the change), silent samples skipped.
template <typename Sample>
std::vector<std::size_t> SignChanges(std::span<const Sample> samples) {
  std::vector<std::size_t> changes;
  int lastSign = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int sign = samples[i] > 0 ? 1 : (samples[i] < 0 ? -1 : 0);
    if (sign == 0) continue;
    if (lastSign != 0 && sign != lastSign) changes.push_back(i);
    lastSign = sign;
  }
  return changes;
}

// The pitch in Hz from the span between the first and the last sign change
// (two changes per period); 0 when the wave changes sign fewer than three times.
template <typename Sample>
double MeasuredFrequency(std::span<const Sample> samples, int sampleRate) {
  const std::vector<std::size_t> changes = SignChanges(samples);
  if (changes.size() < 3) return 0;
  const double halfPeriods = static_cast<double>(changes.size() - 1);
  return sampleRate * halfPeriods / (2.0 * static_cast<double>(changes.back() - changes.front()));
}

// The largest change of loudness (the magnitude of the wave) from one sample
// to the next: a sudden jump is what a listener hears as a click.
template <typename Sample>
double LargestLoudnessStep(std::span<const Sample> samples) {
  double largest = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const double step = std::fabs(std::fabs(static_cast<double>(samples[i])) -
                                  std::fabs(static_cast<double>(samples[i - 1])));
    if (step > largest) largest = step;
  }
  return largest;
}
