/*
 * Plays animations as tables of beats: each beat's texts are printed in order, and a single delay
 * then holds the finished frame.
 */
#include "stage/beats.h"

void PrintAt(Console& con, int row, int column, std::string_view text) {
  SetCursor(con, row, column);
  PrintText(con, text);
}

void PrintAt(Console& con, std::initializer_list<Write> writes) {
  for (const Write& write : writes) PrintAt(con, write.row, write.column, write.text);
}

void PlayBeat(Console& con, const Beat& beat, Pace pace) {
  for (const Write& write : beat.writes) {
    // A beat with two writes leaves the third at its default row 0, which ends the loop before an
    // unused place reaches SetCursor.
    if (write.row == 0) break;
    PrintAt(con, write.row, write.column, write.text);
  }
  Delay(con, beat.wait == Wait::kStep ? pace.step : pace.pause);
}

void PlayBeat(Console& con, std::initializer_list<Write> writes, float wait) {
  PrintAt(con, writes);
  Delay(con, wait);
}

void PlayBeats(Console& con, std::span<const Beat> beats, Pace pace) {
  for (const Beat& beat : beats) PlayBeat(con, beat, pace);
}
