/*
 * Checks the sound of notes as plain sample buffers, with no audio device in the way. A Note,
 * built by hand or parsed from a tone string, goes into SquareWave::Start, and Render then fills a
 * buffer whose length comes from a time span and the sample rate. The probe functions measure that
 * buffer: where it sounds, at what pitch, and how fast its loudness changes. Each Render carries
 * on from the sample where the one before it stopped, so several tests join consecutive buffers
 * and measure across the seam.
 */
#include "console/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "console/tone_string.h"
#include "support/wave_probe.h"

using namespace std::chrono_literals;

namespace {

std::vector<float> RenderFloat(SquareWave& wave, Nanos span) {
  // Rounded to the nearest sample, so a product that lands a hair under a whole number does not
  // lose one: 70 ms at 48000 Hz is 3360 samples.
  std::vector<float> samples(static_cast<std::size_t>(
      std::lround(std::chrono::duration<double>(span).count() * wave.SampleRate())));
  wave.Render(std::span<float>(samples));
  return samples;
}

// A note's whole length, sounding and silent, as the Console paces it.
std::vector<float> RenderNote(SquareWave& wave, const Note& note) {
  wave.Start(note);
  return RenderFloat(wave, note.sounding + note.silent);
}

long Samples(Nanos span, int rate) {
  return std::lround(std::chrono::duration<double>(span).count() * rate);
}

// The loudness may move by one step of the fade per sample, no faster.
double FadeStep(int rate) {
  // The 1e-6 leaves room for rounding in the float samples.
  return SquareWave::kLevel / static_cast<double>(Samples(SquareWave::kRamp, rate)) + 1e-6;
}

}  // namespace

TEST(SquareWave, EveryTuneOfTheGameSoundsAtItsPitch) {
  struct Case {
    const char* tones;
    double hz;
  };
  const Case cases[] = {
      {"l25 o2 f", 349.2}, {"l25 o2 g", 392.0},  {"l25 o2 a", 440.0},
      {"l25 o3 c", 523.3}, {"l25 o4 c", 1046.5},
  };
  // Neither rate is a whole multiple of these pitches. At 44100 Hz a period of 440 Hz is about
  // 100.2 samples; cut to 100 it would sound at 441 Hz, outside the 0.44 Hz allowed below. The
  // fraction of a sample has to carry over from period to period.
  for (const int rate : {44100, 48000}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.tones) + " at " + std::to_string(rate) + " Hz");
      TonePlayer player;
      const std::vector<Note> notes = ParseToneString(c.tones, player);
      ASSERT_EQ(notes.size(), 1u);
      SquareWave wave(rate);
      const std::vector<float> samples = RenderNote(wave, notes[0]);
      // Within a thousandth: a tenth of a semitone is six thousandths.
      EXPECT_NEAR(MeasuredFrequency(std::span<const float>(samples), rate), c.hz, c.hz * 0.001);
    }
  }
}

TEST(SquareWave, ANoteSoundsSevenEighthsOfItsLengthAndIsSilentForTheLastEighth) {
  const int rate = 48000;
  SquareWave wave(rate);
  const Note note{523.25f, 70ms, 10ms};
  const std::vector<float> samples = RenderNote(wave, note);
  ASSERT_EQ(samples.size(), 3840u);  // 80 ms

  const auto run = FindSoundingRun(std::span<const float>(samples));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->first, 0u) << "the note starts with the first sample";
  // The fades count as part of the 70 ms: 0.07 x 48000 = 3360 samples. A fade-out that ran on
  // after them would break the check for exact zeros below.
  EXPECT_EQ(run->Length(), 3360u) << "70 ms sounding";
  EXPECT_TRUE(std::all_of(samples.begin() + 3360, samples.end(), [](float s) { return s == 0; }))
      << "the last 10 ms are silent";
  // Between the fades the wave stands at its full level on both sides.
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  EXPECT_FLOAT_EQ(*high, SquareWave::kLevel);
  EXPECT_FLOAT_EQ(*low, -SquareWave::kLevel);
  EXPECT_FALSE(wave.Sounding());
}

TEST(SquareWave, NoteEdgesFadeInsteadOfClicking) {
  for (const int rate : {44100, 48000}) {
    SCOPED_TRACE(rate);
    SquareWave wave(rate);
    std::vector<float> samples(100, 0.0f);  // silence before the note
    for (const Note& note : {Note{1046.5f, 70ms, 10ms}, Note{349.23f, 70ms, 10ms}}) {
      const std::vector<float> rendered = RenderNote(wave, note);
      samples.insert(samples.end(), rendered.begin(), rendered.end());
    }
    const auto run = FindSoundingRun(std::span<const float>(samples));
    ASSERT_TRUE(run);
    // The first and the last sounding sample are one fade step from silence.
    EXPECT_LE(std::fabs(samples[run->first]), FadeStep(rate));
    EXPECT_LE(std::fabs(samples[run->last]), FadeStep(rate));
    // What is limited is the loudness, not the difference between neighbouring samples: the wave
    // itself flips between plus and minus kLevel, a far larger jump than one fade step.
    EXPECT_LE(LargestLoudnessStep(std::span<const float>(samples)), FadeStep(rate));
    // The fade is short: full level 3 ms into the note.
    const auto fullAt = std::find_if(samples.begin(), samples.end(),
                                     [](float s) { return std::fabs(s) == SquareWave::kLevel; });
    // The fade has to land on exactly kLevel for the search to find it. If no sample did, fullAt
    // would be the end of the buffer and far over the limit, which is 144 samples at 48000 Hz.
    EXPECT_LE(fullAt - samples.begin() - static_cast<long>(run->first), Samples(3ms, rate));
  }
}

TEST(SquareWave, ANoteStartedWhileTheLastStillSoundsTakesOverWithoutAJump) {
  const int rate = 48000;
  SquareWave wave(rate);
  wave.Start(Note{523.25f, 70ms, 10ms});
  std::vector<float> samples = RenderFloat(wave, 40ms);
  // 1920 of the first note's 3360 samples are out, so 1440 are left and the next Start really does
  // cut into a sounding note.
  ASSERT_TRUE(wave.Sounding());
  const Note next{1046.5f, 70ms, 10ms};
  const std::vector<float> rest = RenderNote(wave, next);
  samples.insert(samples.end(), rest.begin(), rest.end());

  // Measured over both buffers joined, so that the seam at sample 1920 is part of what is checked.
  EXPECT_LE(LargestLoudnessStep(std::span<const float>(samples)), FadeStep(rate));
  const std::size_t switchAt = Samples(40ms, rate);
  const std::span<const float> second(samples.data() + switchAt, rest.size());
  EXPECT_NEAR(MeasuredFrequency(second, rate), 1046.5, 0.5);
  const auto run = FindSoundingRun(second);
  ASSERT_TRUE(run);
  // Counted afresh from the second Start: the 1440 samples the first note had left are neither
  // added nor taken off.
  EXPECT_EQ(run->Length(), 3360u) << "the new note keeps its own sounding span";
}

TEST(SquareWave, RestsAndPitchesAboveHalfTheRateStaySilent) {
  const int rate = 8000;
  // Zero and negative pitches are rests. 4000 Hz is exactly half of the 8000 Hz rate and is
  // already silent, so the limit itself belongs to the silent side.
  for (const float hz : {0.0f, -440.0f, 4000.0f, 6000.0f}) {
    SCOPED_TRACE(hz);
    SquareWave wave(rate);
    const std::vector<float> samples = RenderNote(wave, Note{hz, 70ms, 10ms});
    EXPECT_FALSE(FindSoundingRun(std::span<const float>(samples)));
    EXPECT_FALSE(wave.Sounding());
  }
}

TEST(SquareWave, AVeryShortNoteStillStartsAndEndsQuietly) {
  const int rate = 48000;
  SquareWave wave(rate);
  std::vector<float> samples = RenderNote(wave, Note{440.0f, 1ms, 1ms});
  const auto run = FindSoundingRun(std::span<const float>(samples));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->Length(), 48u);
  // 1 ms is 48 samples. The limit gives the rise and the fall half of them each, 24 samples, so
  // even a note this short cannot jump to its level or break off from it.
  EXPECT_LE(LargestLoudnessStep(std::span<const float>(samples)), SquareWave::kLevel / 24 + 1e-6);
}

TEST(SquareWave, SixteenBitSamplesAreTheSameWaveAtFullScale) {
  const int rate = 48000;
  SquareWave asFloat(rate);
  SquareWave asInt(rate);
  const Note note{392.0f, 70ms, 10ms};
  asFloat.Start(note);
  asInt.Start(note);
  std::vector<float> floats(3840);
  std::vector<std::int16_t> ints(3840);
  // Rendered in odd-sized pieces, as a device asks for them.
  for (std::size_t at = 0; at < floats.size(); at += 500) {
    // 3840 samples make seven pieces of 500 and a last one of 340. The phase and the fade have to
    // survive the gap between two Render calls, or the samples after a seam would differ.
    const std::size_t count = std::min<std::size_t>(500, floats.size() - at);
    asFloat.Render(std::span<float>(floats.data() + at, count));
    asInt.Render(std::span<std::int16_t>(ints.data() + at, count));
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // A float of 1.0 stands for 32767, the largest std::int16_t. Half a unit of tolerance asks for
    // rounding to the nearest integer; cutting off the fraction could be wrong by almost a whole
    // unit.
    ASSERT_NEAR(ints[i], floats[i] * 32767.0f, 0.5f) << "sample " << i;
  }
}

TEST(SquareWave, RemainingSamplesCountDownToTheEndOfTheSoundingSpan) {
  const int rate = 48000;
  SquareWave wave(rate);
  EXPECT_FALSE(wave.Sounding());
  EXPECT_EQ(wave.RemainingSamples(), 0);
  wave.Start(Note{440.0f, 70ms, 10ms});
  EXPECT_TRUE(wave.Sounding());
  // Only the sounding 70 ms count; with the silent 10 ms it would be 3840.
  EXPECT_EQ(wave.RemainingSamples(), 3360);
  // The samples are thrown away; rendering them is what moves the wave on. 50 ms take 2400 of the
  // 3360, and the 20 ms further down take the last 960.
  RenderFloat(wave, 50ms);
  EXPECT_EQ(wave.RemainingSamples(), 3360 - 2400);
  RenderFloat(wave, 20ms);
  EXPECT_FALSE(wave.Sounding());
  EXPECT_EQ(wave.RemainingSamples(), 0);
}

TEST(SquareWave, ANoteCanBeginPartWayIntoTheNextSamples) {
  const int rate = 48000;
  SquareWave wave(rate);
  wave.Start(Note{440.0f, 70ms, 10ms}, 300);
  EXPECT_TRUE(wave.Sounding()) << "a note waiting to begin counts as sounding";
  // 3840 samples are enough for the 300 of waiting and the 3360 of sound, so the whole note lies
  // inside the buffer.
  const std::vector<float> samples = RenderFloat(wave, 80ms);
  const auto run = FindSoundingRun(std::span<const float>(samples));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->first, 300u);
  EXPECT_EQ(run->Length(), 3360u);
}

TEST(SquareWave, ANoteStillWaitingWhenAnotherStartsBeginsAtOnce) {
  const int rate = 48000;
  SquareWave wave(rate);
  wave.Start(Note{440.0f, 70ms, 10ms}, 300);
  // This Start finds the first note still waiting out its 300 samples. The first note then gives
  // up its wait and fills the 1200 samples before the second one begins.
  wave.Start(Note{880.0f, 70ms, 10ms}, 1200);
  const std::vector<float> samples = RenderFloat(wave, 100ms);
  const auto run = FindSoundingRun(std::span<const float>(samples));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->first, 0u) << "the first note is not lost";
  // 1200 samples hold only about 11 periods of 440 Hz, so the pitch is measured more coarsely here
  // than over the 3360 samples of the second note.
  EXPECT_NEAR(MeasuredFrequency(std::span<const float>(samples.data(), 1200), rate), 440.0, 5.0);
  EXPECT_NEAR(MeasuredFrequency(std::span<const float>(samples.data() + 1200, 3360), rate), 880.0,
              1.0);
}
