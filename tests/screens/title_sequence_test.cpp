// The title banner: every beat of the three magenta passes and the light-blue
// final pass, the order of tones and drawings, the tones and the waits.
#include "screens/title_sequence.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/expected_screen.h"
#include "support/test_console.h"

namespace {

// The finished banner, glyphs only, rows 1-22.
const std::array<std::string, 22> kBanner = {
    "░▒▓▓▓▒░     ░▒▓▓▓▒░   ░▒▓▓▓▓▓▓▓▓▓▒░       ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░ ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░    ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▓▓▒░ ░▒▓▓▓▓▓▒░    ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▒░       ",
    "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▒░       ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▒░       ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▒░       ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▒░     ░▒▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▒░           ",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▓▓▒░ ░▒▓▓▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░         ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░ ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▒░          ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
    "░▒▓▓▓▒░     ░▒▓▓▓▒░   ░▒▓▓▓▓▓▓▓▓▓▒░            ░▒▓▓▓▓▓▒░     ░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░",
};

// The first column of glyphs 1-4; each glyph's blanks clear everything left of it.
constexpr std::array<int, 4> kGlyphStart = {62, 43, 20, 1};

struct Write {
  int row;
  int column;
  std::string text;
};

// The yellow mark over glyphs 2 and 3.
const std::vector<Write> kMark = {
    {5, 28, "░▒░"},
    {5, 53, "░▒▒░"},
    {6, 27, "░▒▓▒░"},
    {6, 51, "░▒▓▒░"},
    {7, 27, "░▒▓▓▒░"},
    {7, 48, "░▒▓▓▓▒░"},
    {8, 28, "░▒▓▓▓▒░"},
    {8, 45, "░▒▓▓▓▓▒░"},
    {9, 30, "░▒▓▓▓▒░"},
    {9, 43, "░▒▓▓▓▓▒░"},
    {10, 31, "░▒▓▓▓▓▒░"},
    {10, 41, "░▒▓▓▓▓▒░"},
    {11, 33, "░▒▓▓▓▓▓▓▓▓▓▓▒░"},
    {12, 34, "░▒▓▓▓▓▓▓▓▒░"},
    {13, 35, "░▒▓▓▓▓▓▒░"},
    {14, 34, "░▒▓▓▓▓▒░"},
    {15, 33, "░▒▓▓▓▓▒░"},
    {16, 32, "░▒▓▓▓▓▒░"},
    {17, 31, "░▒▓▓▓▒░"},
    {18, 30, "░▒▓▓▒░"},
    {19, 29, "░▒▓▒░"},
    {20, 30, "░▒░"},
};

// The screen after beat `beat` (1-5) of a pass drawn in `color`: glyphs 1 to
// `beat` of the banner, and on beat 5 the mark over them.
ExpectedScreen AfterBeat(int beat, int color) {
  ExpectedScreen screen;
  const int start = kGlyphStart[std::min(beat, 4) - 1];
  for (int row = 1; row <= 22; ++row) {
    const std::string codes = *Utf8ToCp437(kBanner[row - 1]);
    screen.Write(row, start, Cp437ToUtf8(codes.substr(start - 1)), color);
  }
  if (beat == 5) {
    for (const auto& write : kMark) screen.Write(write.row, write.column, write.text, 14);
  }
  return screen;
}

constexpr std::array<int, 4> kPassColors = {5, 5, 5, 9};

// A wait right after a note is the note's own length; the others are the beats' Delays.
bool IsToneWait(const std::vector<TestEvent>& events, std::size_t i) {
  return std::holds_alternative<WaitEvent>(events[i]) && i > 0 &&
         std::holds_alternative<NoteEvent>(events[i - 1]);
}

// The frame shown during each beat's Delay, in order.
std::vector<TextScreen> BeatFrames(const TestConsole& t) {
  std::vector<TextScreen> frames;
  const TextScreen* last = nullptr;
  for (std::size_t i = 0; i < t.events.size(); ++i) {
    if (const auto* f = std::get_if<FrameEvent>(&t.events[i])) last = &f->screen;
    if (std::holds_alternative<WaitEvent>(t.events[i]) && !IsToneWait(t.events, i)) {
      frames.push_back(*last);
    }
  }
  return frames;
}

// The frame shown when each tone starts, in order.
std::vector<TextScreen> FramesAtTones(const TestConsole& t) {
  std::vector<TextScreen> frames;
  const TextScreen* last = nullptr;
  for (const auto& e : t.events) {
    if (const auto* f = std::get_if<FrameEvent>(&e)) last = &f->screen;
    if (std::holds_alternative<NoteEvent>(e)) frames.push_back(*last);
  }
  return frames;
}

long DelayTicksTotal(const TestConsole& t) {
  long total = 0;
  for (std::size_t i = 0; i < t.events.size(); ++i) {
    if (const auto* w = std::get_if<WaitEvent>(&t.events[i]); w && !IsToneWait(t.events, i)) {
      total += w->ticks;
    }
  }
  return total;
}

TEST(TitleSequence, EachBeatShowsTheBannerBuiltSoFarInItsPassColour) {
  TestConsole t;
  PlayTitleSequence(t.con, 300);
  const auto frames = BeatFrames(t);
  ASSERT_EQ(frames.size(), 20u);
  for (int pass = 1; pass <= 4; ++pass) {
    for (int beat = 1; beat <= 5; ++beat) {
      SCOPED_TRACE("pass " + std::to_string(pass) + ", beat " + std::to_string(beat));
      // Beat 1 of passes 2-4 leaves glyph 1 alone: the pass before is wiped.
      EXPECT_TRUE(
          SameCells(frames[(pass - 1) * 5 + beat - 1], AfterBeat(beat, kPassColors[pass - 1])));
    }
  }
}

TEST(TitleSequence, TheLightBlueBannerWithTheYellowMarkStaysOnTheScreen) {
  TestConsole t;
  SetCursor(t.con, 24, 1);
  PrintText(t.con, "leftover"_cp);
  PlayTitleSequence(t.con, 300);
  // The screen is cleared first, so rows 23-25 are blank; nothing clears it at the end.
  EXPECT_TRUE(SameCells(t.con.screen, AfterBeat(5, 9)));
  EXPECT_TRUE(SameCells(t.Frames().back(), AfterBeat(5, 9)));
}

TEST(TitleSequence, TheMarksToneComesBeforeTheMarkInMagentaAndAfterItInLightBlue) {
  TestConsole t;
  PlayTitleSequence(t.con, 300);
  const auto frames = FramesAtTones(t);
  ASSERT_EQ(frames.size(), 20u);
  for (int pass = 1; pass <= 4; ++pass) {
    const int color = kPassColors[pass - 1];
    for (int beat = 1; beat <= 5; ++beat) {
      SCOPED_TRACE("pass " + std::to_string(pass) + ", beat " + std::to_string(beat));
      // Each glyph's tone follows its glyph; the mark's tone precedes the
      // mark only in the magenta passes.
      const bool markFirst = beat == 5 && pass == 4;
      const int drawnBeat = beat < 5 || markFirst ? beat : 4;
      EXPECT_TRUE(SameCells(frames[(pass - 1) * 5 + beat - 1], AfterBeat(drawnBeat, color)));
    }
  }
}

TEST(TitleSequence, PlaysTwentyShortTonesInTheMelodyOfEachPass) {
  TestConsole t;
  PlayTitleSequence(t.con, 300);
  struct Tone {
    char letter;
    int octave;
  };
  const std::vector<Tone> magenta = {{'c', 3}, {'c', 3}, {'f', 2}, {'a', 2}, {'c', 3}};
  const std::vector<Tone> lightBlue = {{'c', 3}, {'a', 2}, {'g', 2}, {'g', 2}, {'f', 2}};
  std::vector<Tone> melody;
  for (int pass = 1; pass <= 3; ++pass) melody.insert(melody.end(), magenta.begin(), magenta.end());
  melody.insert(melody.end(), lightBlue.begin(), lightBlue.end());

  const auto notes = t.Notes();
  ASSERT_EQ(notes.size(), melody.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE("tone " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(notes[i].frequency, NoteFrequency(melody[i].letter, melody[i].octave));
    EXPECT_EQ(notes[i].sounding + notes[i].silent, std::chrono::milliseconds(80));
  }
}

TEST(TitleSequence, WaitsNineteenThirdsOfSceneStepCountedBeatByBeat) {
  // Each amount is sceneStep / 2, 3 or 4 in single precision, and Delay counts
  // its whole part; an amount below 1 waits not at all.
  struct Case {
    float sceneStep;
    long ticks;
  };
  const std::vector<Case> cases = {
      {1200, 7600},      // divides evenly: exactly 19/3 x 1200
      {30000, 190000},   // the "486" setting
      {1000, 6331},      // 3 x (333 + 333 + 250 + 250 + 500) + 333 + 4 x 250
      {100000, 633331},  // 3 x (33333 + 33333 + 25000 + 25000 + 50000) + 33333 + 4 x 25000
      {7, 33},           // 3 x (2 + 2 + 1 + 1 + 3) + 2 + 4 x 1
      {2, 3},            // only the magenta marks' sceneStep / 2 reaches one tick
      {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sceneStep " + std::to_string(c.sceneStep));
    TestConsole t;
    PlayTitleSequence(t.con, c.sceneStep);
    EXPECT_EQ(DelayTicksTotal(t), c.ticks);
    // The tones add their own 20 x 80 milliseconds.
    EXPECT_EQ(t.now - std::chrono::milliseconds(1600), c.ticks * kDelayTick);
  }
}

TEST(TitleSequence, EachBeatSoundsItsToneThenWaitsItsOwnShareOfSceneStep) {
  // At sceneStep 1000 the thirds, quarters and halves all count differently,
  // so a Delay moved to another beat, or waited before its tone, shows.
  TestConsole t;
  PlayTitleSequence(t.con, 1000);
  std::vector<std::string> steps;
  for (std::size_t i = 0; i < t.events.size(); ++i) {
    if (std::holds_alternative<NoteEvent>(t.events[i])) steps.push_back("tone");
    const auto* w = std::get_if<WaitEvent>(&t.events[i]);
    if (w && !IsToneWait(t.events, i)) steps.push_back("wait " + std::to_string(w->ticks));
  }
  const std::vector<long> magenta = {333, 333, 250, 250, 500};
  const std::vector<long> lightBlue = {333, 250, 250, 250, 250};
  std::vector<std::string> expected;
  for (int pass = 1; pass <= 4; ++pass) {
    for (const long ticks : pass < 4 ? magenta : lightBlue) {
      expected.push_back("tone");
      expected.push_back("wait " + std::to_string(ticks));
    }
  }
  EXPECT_EQ(steps, expected);
}

TEST(TitleSequence, ReadsNoKeys) {
  TestConsole t;
  t.keys = {"x", kKeyF1, kKeyEsc};
  PlayTitleSequence(t.con, 300);
  EXPECT_EQ(t.keys, (std::deque<KeyCode>{"x", kKeyF1, kKeyEsc}));
}

}  // namespace
