#include "console/tone_string.h"

#include <cctype>

float NoteFrequency(char letter, int octave) {
  // 440 Hz times 2 to the power of each letter's semitones from a over 12, in
  // octave 2, in the order a b c d e f g (c is 9 semitones below a), rounded
  // to float as the sound takes them. Each octave doubles them exactly, so the
  // game needs no pow and loads none of the maths library's tables.
  static constexpr float kOctaveTwo[7] = {0x1.b8p+8f,     0x1.ede22p+8f,  0x1.05a026p+8f,
                                          0x1.25aa2ep+8f, 0x1.49a0a8p+8f, 0x1.5d3a6ep+8f,
                                          0x1.87fed4p+8f};
  float hz = kOctaveTwo[std::tolower(static_cast<unsigned char>(letter)) - 'a'];
  for (int o = 2; o < octave; ++o) hz *= 2;
  for (int o = 2; o > octave; --o) hz /= 2;
  return hz;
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
