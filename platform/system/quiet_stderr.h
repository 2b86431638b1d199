// Keeps standard error off the game's screen without losing a word of it:
// while the game owns the terminal, what anyone writes there (the sound
// system, a sanitizer, any library) would land in the middle of a frame, so
// it is held in a file in memory and written to the real standard error once
// the terminal is given back, at every way out, a crash included.
#pragma once

#include <string_view>

class QuietStderr {
 public:
  // Holds standard error from here on. While one holds it, another one
  // (the sound opening while the game runs) holds nothing itself.
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  // Standard error back where it was, and what was held written to it, less
  // the sound libraries' chatter. Safe to call more than once.
  void Restore();

 private:
  int saved_ = -1;  // the real standard error
  int held_ = -1;   // what was written meanwhile
};

// The one kind of held text that is dropped: a sound or display library's
// lines about a sound device, sound server or display that is not there (the
// game plays on silently, or says in one line of its own that it has no
// window, as the README says), which would otherwise greet every player
// without sound. The one way the sound's and the window's library chatter is
// kept out of the player's terminal: they write to standard error while it is
// held, and this drops those lines.
bool IsLibraryNoise(std::string_view line);
