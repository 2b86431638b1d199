// The Console: the text screen model and the machine's ports, handed as the
// first argument to every drawing and pacing operation. The operations below
// are the game's whole vocabulary for screen, keys, tunes and chance.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/key_code.h"
#include "console/match_watcher.h"
#include "console/ports.h"
#include "console/text_screen.h"
#include "console/tone_string.h"

struct Console {
  Console(Display& display, KeySource& keys, Clock& clock, AudioSink& audio, RandomSource& random,
          DataFileSource& dataFiles)
      : display(display),
        keys(keys),
        clock(clock),
        audio(audio),
        random(random),
        dataFiles(dataFiles) {}

  TextScreen screen;
  TonePlayer tones;
  Display& display;
  KeySource& keys;
  Clock& clock;
  AudioSink& audio;
  RandomSource& random;
  DataFileSource& dataFiles;
  // When the last wait ended; the next wait counts from there if the game only
  // drew in between, so drawing time does not stretch the animations.
  Nanos lastDeadline{-1};
  // The screen the last key poll showed. A poll that shows the same screen
  // again finds the game idle (its polling loops change nothing on a pass
  // without a key) and may wait long for a key instead of waking many times a
  // second; a key, a signal or a resize still ends that wait at once.
  TextScreen lastPolledScreen;
  bool polledBefore = false;
  // Told of each match's start, knockout and end, when someone watches.
  MatchWatcher* matchWatcher = nullptr;

  // Folded waits (set by the front end's wiring; off, every beat is presented
  // and waited as the game speaks it). On, a wait is owed rather than made: it
  // is made only when what follows it shows something (a screen unlike the one
  // shown), starts a note that sounds, or reads keys. A wait whose end would
  // change nothing is folded into the next one, whose deadline still counts
  // from it, so every frame and note keeps its moment and the machine wakes
  // only to show or play something.
  bool foldWaits = false;
  // Whether a note the game plays is heard (false when muted: a note then
  // ends no folded wait).
  bool audible = true;
  Nanos owedDeadline{-1};
  bool owedByPoll = false;  // the owed wait is the rest of a short key poll
  TextScreen shownScreen;
  bool shownAny = false;
};

// Folds waits from here on, as above; `audible` is false when the notes are not heard.
void FoldWaits(Console& con, bool audible);

// Text screen. Texts are code page 437: write literals as "╔══╗"_cp.
void ClearScreen(Console& con);
void SetCursor(Console& con, int row, int column);
void SetColor(Console& con, int color);
void PrintText(Console& con, std::string_view text);
void PrintLine(Console& con, std::string_view text);
void PrintNumberLine(Console& con, float value);
// A plain literal would print its UTF-8 bytes as code page 437 glyphs: use _cp.
template <std::size_t N>
void PrintText(Console& con, const char (&text)[N]) = delete;
template <std::size_t N>
void PrintLine(Console& con, const char (&text)[N]) = delete;

// Keyboard: the screen is shown first, then the key read.
// The next waiting key, or the empty text when none is waiting. A poll waits
// about 10 ms for a key; one that shows the same screen as the poll before it
// is idle (KeySource::TakeKeyWhenIdle): up to a second, or on the terminal and
// in the window until a key, a signal or a resize, which no player can tell
// from polling.
KeyCode PollKey(Console& con);
// How long a poll of a screen just changed may wait for a key: short enough
// that a polling loop feels instant, long enough that it does not spin.
inline constexpr Nanos kShortPoll = std::chrono::milliseconds(10);
// Waits for n keys and returns their characters in order, without echo. A key
// without a character counts as one key and gives the character 0.
std::string ReadKeys(Console& con, int n);

// Plays the tune and returns when its last note has finished.
void PlayTones(Console& con, std::string_view tones);

// Random source.
float NextRandom(Console& con);
// A whole number from 0 to count - 1: INT(r x count) of the next draw, so that
// every value has its share of the draws ("INT(r x 100)" is 0 to 99).
int NextRandomBelow(Console& con, int count);
void ReseedFromClock(Console& con);

// Acts on signals that came, without showing the screen or waiting.
void HeedSignals(Console& con);

// Shows the screen without waiting: for the last frame, which no wait follows.
void ShowScreen(Console& con);

// Shows the screen, then waits `span` counted from the end of the last wait
// when the game has only drawn since then.
void PresentAndWait(Console& con, Nanos span);

// Shows the screen, then waits `span` while taking the keys typed meanwhile and
// those already waiting: true as soon as one of them is `key` (the wait ends
// there), false once `span` has passed. The other keys are dropped.
bool KeyTypedWithin(Console& con, Nanos span, const KeyCode& key);
