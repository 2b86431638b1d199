// Keeps standard error off the game's screen: while the game owns the terminal,
// anything a library writes there (the sound system's warnings, say) would land
// in the middle of a frame. Only a standard error that is a terminal is
// silenced; one sent to a file keeps receiving.
#pragma once

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  // Standard error back where it was. Safe to call more than once.
  void Restore();

 private:
  int saved_ = -1;
};
