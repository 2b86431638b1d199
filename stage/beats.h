// How every animation is written: a write puts a text at a row and column, a
// beat is its writes and then its wait, and a table of beats is played in order.
// The knockouts, the finishers, the match intro and the hits all use these words.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "console/console.h"
#include "console/delay.h"

// A text from (row, column), in the colour current.
struct Write {
  int row = 0;  // 0: an unused place of a beat
  int column = 0;
  std::string_view text;
};

// Puts the cursor at (row, column) and prints the text there.
void PrintAt(Console& con, int row, int column, std::string_view text);
// The writes in order.
void PrintAt(Console& con, std::initializer_list<Write> writes);

// `count` blanks, up to a whole screen row: what wipes a figure or a line away.
constexpr std::string_view Blanks(int count) {
  constexpr std::string_view kRow =
      "                                                                                ";
  return kRow.substr(0, count < 0 ? 0 : static_cast<std::size_t>(count));
}

// The two waits an animation paces its beats with: its step, and its longer
// pause. Each animation says what they are (the knockouts: koStep and koPause).
enum class Wait { kStep, kPause };
struct Pace {
  float step = 0;
  float pause = 0;
};

// The longest beat of the game makes six writes.
inline constexpr int kMostWritesInABeat = 6;

// A beat of a table: its writes, then its wait. The writes end at the first
// unused place (row 0), so a beat never stops early at a write that is there.
struct Beat {
  Write writes[kMostWritesInABeat];
  Wait wait = Wait::kStep;
};

// The beat's writes, then its wait.
void PlayBeat(Console& con, const Beat& beat, Pace pace);
// A beat written out where it is played: the writes, then a wait of `wait`.
void PlayBeat(Console& con, std::initializer_list<Write> writes, float wait);
// Every beat of a table, in order.
void PlayBeats(Console& con, std::span<const Beat> beats, Pace pace);
