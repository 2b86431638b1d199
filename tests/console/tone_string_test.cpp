#include "console/tone_string.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "support/test_console.h"

using namespace std::chrono_literals;

namespace {

constexpr Nanos kNoteLength = 80ms;  // a 1/25 note at 120 quarters a minute

std::vector<float> Frequencies(const std::vector<Note>& notes) {
  std::vector<float> hz;
  hz.reserve(notes.size());
  for (const Note& note : notes) hz.push_back(note.frequency);
  return hz;
}

void ExpectPitches(const std::vector<Note>& notes, const std::vector<double>& expected) {
  ASSERT_EQ(notes.size(), expected.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The tables give a tenth of a hertz.
    EXPECT_NEAR(notes[i].frequency, expected[i], 0.06) << "note " << i;
  }
}

// c c d c f e of octave 2, and `up` octaves above it.
std::vector<double> HelpTune(int up) {
  std::vector<double> hz = {261.63, 261.63, 293.66, 261.63, 349.23, 329.63};
  for (double& f : hz) f *= 1 << up;
  return hz;
}

}  // namespace

// Each note is 440 Hz times 2 to the power of its semitones from the a of
// octave 2 over 12, to the last bit of the float the sound takes.
TEST(ToneString, EveryNoteIsTheEqualTemperedPitchToTheLastBit) {
  const int semitonesFromC[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  for (int octave = -3; octave <= 12; ++octave) {
    for (int letter = 0; letter < 7; ++letter) {
      const double fromA = (semitonesFromC[letter] - 9) + 12.0 * (octave - 2);
      const auto expected = static_cast<float>(440.0 * std::pow(2.0, fromA / 12.0));
      SCOPED_TRACE(std::string(1, static_cast<char>('a' + letter)) + std::to_string(octave));
      EXPECT_EQ(NoteFrequency(static_cast<char>('a' + letter), octave), expected);
      EXPECT_EQ(NoteFrequency(static_cast<char>('A' + letter), octave), expected);
    }
  }
}

TEST(ToneString, EveryOneNoteTuneOfTheGame) {
  struct Case {
    const char* tones;
    double hz;
  };
  const Case cases[] = {
      {"l25 o3 c", 523.3}, {"l25 o4 c", 1046.5}, {"l25 o2 a", 440.0},
      {"l25 o2 g", 392.0}, {"l25 o2 f", 349.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tones);
    TonePlayer player;
    const std::vector<Note> notes = ParseToneString(c.tones, player);
    ExpectPitches(notes, {c.hz});
    EXPECT_EQ(notes[0].sounding, 70ms);
    EXPECT_EQ(notes[0].silent, 10ms);
    EXPECT_EQ(player.length, 25);
  }
}

TEST(ToneString, TheHelpTuneKeepsTheLengthAndOctaveOfTheTuneBeforeIt) {
  struct Case {
    const char* before;
    int octavesUp;
  };
  const Case cases[] = {{"l25 o2 f", 0}, {"l25 o3 c", 1}, {"l25 o4 c", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TonePlayer player;
    ParseToneString(c.before, player);
    const std::vector<Note> notes = ParseToneString("ccdcfe", player);
    ExpectPitches(notes, HelpTune(c.octavesUp));
    Nanos total{0};
    for (const Note& note : notes) {
      EXPECT_EQ(note.sounding, 70ms);
      EXPECT_EQ(note.sounding + note.silent, kNoteLength);
      total += note.sounding + note.silent;
    }
    EXPECT_EQ(total, 480ms);
  }
}

TEST(ToneString, AtTheStartNotesAreQuartersInOctaveFour) {
  TonePlayer player;
  const std::vector<Note> notes = ParseToneString("c", player);
  ExpectPitches(notes, {1046.5});
  EXPECT_EQ(notes[0].sounding + notes[0].silent, 500ms);
  EXPECT_EQ(notes[0].sounding, 437500us);
}

TEST(ToneString, CapitalLettersAndBlanksMeanTheSame) {
  TonePlayer lower, upper;
  const std::vector<Note> a = ParseToneString("l25 o3 c", lower);
  const std::vector<Note> b = ParseToneString("L25O3  C", upper);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].frequency, a[0].frequency);
  EXPECT_EQ(b[0].sounding, a[0].sounding);
  EXPECT_EQ(Frequencies(ParseToneString("CCDCFE", upper)),
            Frequencies(ParseToneString("ccdcfe", lower)));
}

TEST(ToneString, LengthsAndOctavesOutsideTheirRangeAreIgnored) {
  TonePlayer player;
  ParseToneString("l25 o2", player);
  ParseToneString("l0 l65 o7 o99", player);
  EXPECT_EQ(player.length, 25);
  EXPECT_EQ(player.octave, 2);
  ParseToneString("l64 o0", player);
  EXPECT_EQ(player.length, 64);
  EXPECT_EQ(player.octave, 0);
}

// Each end of the ranges, and one past it: a length of 1 to 64, an octave of
// 0 to 6 is taken; one beyond leaves the one before.
TEST(ToneString, TheEndsOfTheRangesAreTaken) {
  struct Case {
    const char* tones;
    int length;
    int octave;
  };
  const Case cases[] = {
      {"l1", 1, 2},  {"l64", 64, 2}, {"l65", 25, 2}, {"l0", 25, 2},
      {"o0", 25, 0}, {"o6", 25, 6},  {"o7", 25, 2},  {"o6 o7", 25, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tones);
    TonePlayer player;
    ParseToneString("l25 o2", player);
    ParseToneString(c.tones, player);
    EXPECT_EQ(player.length, c.length);
    EXPECT_EQ(player.octave, c.octave);
  }
}

TEST(PlayTones, ShowsTheScreenThenSoundsEachNoteForItsWholeLength) {
  TestConsole t;
  SetCursor(t.con, 5, 5);
  PrintText(t.con, "♥"_cp);
  PlayTones(t.con, "l25 o2 f");
  PlayTones(t.con, "ccdcfe");

  // Each tune shows the screen before its first note; then note, wait, note, wait.
  ASSERT_FALSE(t.events.empty());
  const auto* frame = std::get_if<FrameEvent>(&t.events[0]);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(TextAt(frame->screen, 5, 5, 1), "♥");
  ASSERT_EQ(t.events.size(), 2u + 2u * 7u);
  std::size_t at = 1;
  for (int note = 0; note < 7; ++note) {
    SCOPED_TRACE(note);
    if (note == 1) {
      EXPECT_TRUE(std::holds_alternative<FrameEvent>(t.events[at++])) << "the second tune's frame";
    }
    const auto* played = std::get_if<NoteEvent>(&t.events[at++]);
    const auto* wait = std::get_if<WaitEvent>(&t.events[at++]);
    ASSERT_NE(played, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->span, played->note.sounding + played->note.silent);
  }
  std::vector<double> hz = {349.23};
  for (const double f : HelpTune(0)) hz.push_back(f);
  ExpectPitches(t.Notes(), hz);
  EXPECT_EQ(t.now, 7 * kNoteLength) << "the tunes take exactly their notes' length";
}

TEST(PlayTones, DrawingBetweenTunesDoesNotStretchThem) {
  // A note is timed from the end of the wait before it when the game only drew
  // in between, so the pace does not depend on how fast the screen is drawn.
  TestConsole t;
  PlayTones(t.con, "l25 o3 c");
  t.now += 5ms;
  PlayTones(t.con, "ccdcfe");
  EXPECT_EQ(t.now, 7 * kNoteLength);

  // After a long pause the next tune is timed from when it starts.
  t.now += 2s;
  PlayTones(t.con, "c");
  EXPECT_EQ(t.now, 7 * kNoteLength + 2s + kNoteLength);
}
