// What the game needs of a machine, as small ports. A front end (the terminal,
// a window, the null backend) implements them in platform/; the tests implement
// them with recorded frames, scripted keys, a virtual clock, recorded notes and
// given random draws. Each port states its whole contract here: a new front end
// that keeps these contracts plays the game exactly as the terminal does.
//
// On a machine the display, the key source and the clock of a front end are
// one object: every wait must keep reading keys (so that they keep their order
// and arrival times) and must notice signals. The game calls the ports only
// through the Console's operations (console/console.h), which present the
// screen at the sync points and only there.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "console/key_code.h"
#include "console/text_screen.h"

using Nanos = std::chrono::nanoseconds;

// Shows the text screen. Called only at the sync points (a wait, a tune, a key
// read, and once for the last frame), with the whole screen each time: the
// display shows exactly that frame, whole, and keeps it (it redraws it after a
// resize, an expose or a suspend without the game's help). Nothing the game
// draws between two sync points is ever seen on its own.
class Display {
 public:
  virtual ~Display() = default;
  virtual void Present(const TextScreen& screen) = 0;
};

// Keys in the order they were typed, as KeyCodes (console/key_code.h): one
// character, or code 0 and the PC scan code for cursor keys, F1, Alt+F5 and
// Alt+letter; a key the game has no code for is dropped, never turned into
// another. Keys typed while the game is busy (in a wait, a tune, a match) are
// kept, up to a few thousand, and handed out later in order; none that is kept
// is ever dropped. A signal that ends the game (SIGINT, SIGTERM, SIGHUP, the
// terminal or window going away) ends a wait for a key too, by an exception.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next waiting key, waiting at most `maxWait` for one to arrive.
  virtual std::optional<KeyCode> TakeKey(Nanos maxWait) = 0;
  // The next key, waiting as long as it takes, using no processor meanwhile.
  virtual KeyCode WaitKey() = 0;
  // A poll made while the game is idle: the screen has not changed since the
  // poll before, and a poll that brings no key changes nothing. A front end
  // that counts no polls may wait for a key as long as it takes, with no timer
  // (a signal or a resize still acted on at once); by default, and wherever
  // polls are counted (a recording, a replay), it is one poll of `pollSpan`.
  virtual std::optional<KeyCode> TakeKeyWhenIdle(Nanos pollSpan) { return TakeKey(pollSpan); }
};

// Monotonic time for pacing, and the time of day for reseeding.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Nanos Now() = 0;
  // Returns at `deadline` on the monotonic clock (not before, and as little
  // after as the machine allows), using no processor meanwhile. While it waits
  // it keeps taking the player's keys with their arrival times, acts on signals
  // at once (a stop ends the wait by an exception, a suspend gives the terminal
  // back until the game is resumed, a resize redraws the last frame), and while
  // the front end is too small to show the game it holds: the wait does not
  // return, whatever the deadline, until the game can be seen again, so no beat
  // is played unseen.
  virtual void SleepUntil(Nanos deadline) = 0;
  // Seconds since midnight, at the resolution of the system clock.
  virtual double SecondsSinceMidnight() = 0;
  // Acts on the signals that came (a stop ends the game, Ctrl+Z suspends)
  // without waiting and without showing the game's screen: for a loop that can
  // run a long time between waits, such as a match whose exchanges keep tying.
  virtual void HeedSignals() = 0;
};

// One square-wave note: it sounds for `sounding`, then is silent for `silent`.
struct Note {
  float frequency = 0;
  Nanos sounding{0};
  Nanos silent{0};
};

// Receives the notes as they start; it does not pace them (the clock does).
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Play(const Note& note) = 0;
};

// Uniform numbers in [0, 1), each exactly a float.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float Next() = 0;
  virtual void Reseed(double secondsSinceMidnight) = 0;
};

// The fighter data file, read whole on every load. A data file is a few
// kilobytes; anything that is not a regular file, or is far larger, is no
// fighter file, and reading it must neither block the game nor fill its memory.
inline constexpr std::size_t kDataFileLimit = 1024 * 1024;

struct DataFileRead {
  enum class Outcome {
    kRead,        // `bytes` holds the whole file
    kMissing,     // nothing at that path
    kNotRegular,  // a folder, a FIFO, a device
    kTooLarge,    // more than kDataFileLimit bytes
    kUnreadable,  // there, but it cannot be opened or read
  };
  Outcome outcome = Outcome::kRead;
  std::string bytes;
  // The system's reason for kUnreadable and for a folder ("Permission
  // denied", "Is a directory"); empty otherwise.
  std::string reason;
};

class DataFileSource {
 public:
  virtual ~DataFileSource() = default;
  // Opens the file without blocking (a FIFO with no writer must not hold the
  // game), takes only a regular file, reads at most kDataFileLimit bytes of it
  // and closes it again. Never throws for what it finds at `path`.
  virtual DataFileRead Read(const std::string& path) = 0;
};
