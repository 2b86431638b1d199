// A recording: a played session kept as the keys the game took, numbered by
// the key poll (or key wait) at which it took them, after a header that holds
// everything else the session depends on: the game's version, the seed, the
// speed, the demonstration, and the whole fighter file. With those the game
// plays the same session again on any machine, at any speed of the machine.
//
//   brawlomatic recording 1
//   game 1.0.0
//   seed 1234567
//   speed 0
//   demo 0
//   fighters 2871
//   <the fighter file's 2871 bytes>
//   key 12 0d
//   key 40 0048
//
// A key line holds the poll's number (from 0, rising) and the key's bytes in
// hexadecimal: one character, or 00 and the PC scan code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/key_code.h"

inline constexpr int kRecordingFormat = 1;

// The most play a recording may hold, counted in the game's waits (each beat
// of an animation, each poll that finds no key): what the session costs to
// check or replay headless, whatever its speed. A million waits are about
// three hours of matches at "286", a day at "486", three days at "32bis", and
// over eleven days on an idle selection screen; checked in about a second.
// A recording whose session runs past them is refused as damaged.
inline constexpr long long kMostWaits = 1'000'000;

struct RecordedKey {
  long long poll = 0;  // the number of the key poll or wait that took it, from 0
  KeyCode key;
  int line = 0;  // where it stands in the file
};

struct Recording {
  std::string gameVersion;
  std::uint64_t seed = 0;
  int speed = 0;  // 0: the speed screen was shown (its key is in the keys)
  bool demo = false;
  std::string fighters;  // the fighter file's whole text
  std::vector<RecordedKey> keys;
  int lines = 0;  // the file's lines, for a message about its end
};

// What is wrong with a recording, and where.
struct RecordingError {
  int line = 0;
  std::string reason;
};

// Whether the bytes start as a recording does (for --check, which takes both kinds of file).
bool LooksLikeRecording(std::string_view bytes);

// Everything before the first key, written at once when the session starts.
std::string RecordingHeader(const Recording& recording);
// One key's line.
std::string RecordedKeyLine(long long poll, const KeyCode& key);

// Reads a recording's bytes. `gameVersion` is this game's: a recording made
// by another version is refused, since its fighters might fight differently.
// A recording cut after any of its key lines (a crash, a hang-up) is whole up
// to there; one cut inside a line or before its fighter file ends is refused.
std::variant<Recording, RecordingError> ReadRecording(std::string_view bytes,
                                                      std::string_view gameVersion);
