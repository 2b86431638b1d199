// Tunes in the music-macro notation the game uses: "l" n (length 1/n), "o" n
// (octave), note letters a-g, blanks; either letter case. Length and octave
// carry over from one tune to the next.
#pragma once

#include <string_view>
#include <vector>

#include "console/ports.h"

struct TonePlayer {
  int tempo = 120;  // quarter notes per minute
  int length = 4;   // notes last 1/length of a whole note
  int octave = 4;
};

// The notes of `tones`, updating the player's length and octave as it goes.
std::vector<Note> ParseToneString(std::string_view tones, TonePlayer& player);

// Equal temperament; in octave 2, c is middle C (261.63 Hz) and a is 440 Hz.
float NoteFrequency(char letter, int octave);
