#include "console/tone_string.h"

#include <cctype>
#include <cmath>

float NoteFrequency(char letter, int octave) {
  // Semitones above c of each letter, in the order a b c d e f g.
  static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};
  const int semitone = kSemitones[std::tolower(static_cast<unsigned char>(letter)) - 'a'];
  // a of octave 2 is 440 Hz; c is 9 semitones below it.
  const double fromA = (semitone - 9) + 12.0 * (octave - 2);
  return static_cast<float>(440.0 * std::pow(2.0, fromA / 12.0));
}

namespace {
int ReadNumber(std::string_view tones, std::size_t& pos) {
  while (pos < tones.size() && tones[pos] == ' ') ++pos;
  int value = 0;
  bool any = false;
  while (pos < tones.size() && std::isdigit(static_cast<unsigned char>(tones[pos]))) {
    value = value * 10 + (tones[pos] - '0');
    if (value > 1000) value = 1000;
    ++pos;
    any = true;
  }
  return any ? value : -1;
}
}  // namespace

std::vector<Note> ParseToneString(std::string_view tones, TonePlayer& player) {
  std::vector<Note> notes;
  std::size_t pos = 0;
  while (pos < tones.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(tones[pos])));
    ++pos;
    if (c == 'l') {
      const int n = ReadNumber(tones, pos);
      if (n >= 1 && n <= 64) player.length = n;
    } else if (c == 'o') {
      const int n = ReadNumber(tones, pos);
      if (n >= 0 && n <= 6) player.octave = n;
    } else if (c >= 'a' && c <= 'g') {
      // A 1/n note lasts 4/n quarter notes; at the tempo's quarters per minute.
      const double seconds = 4.0 / player.length * 60.0 / player.tempo;
      const auto whole = std::chrono::duration_cast<Nanos>(std::chrono::duration<double>(seconds));
      Note note;
      note.frequency = NoteFrequency(c, player.octave);
      note.sounding = whole * 7 / 8;
      note.silent = whole - note.sounding;
      notes.push_back(note);
    }
    // Blanks, and anything the game never writes, are skipped.
  }
  return notes;
}
