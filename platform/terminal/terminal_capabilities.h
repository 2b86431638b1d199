// What the terminal can do, read from its terminfo entry (ncurses' tinfo): the
// frame composer's capabilities, and the sequences that take the terminal over
// and give it back.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/terminal/terminal_frame.h"

// The terminal cannot be used: an unknown terminal type, or one that cannot
// place the cursor. Nothing of the terminal has been changed.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalSequences {
  std::string enterScreen;        // smcup: the alternate screen, where the terminal has one
  std::string leaveScreen;        // rmcup
  std::string hideCursor;         // civis
  std::string showCursor;         // cnorm
  std::string clear;              // clear
  std::string enableLineDrawing;  // enacs
  // Synchronized output from terminfo's Sync; empty unless the terminal has it
  // (or answers for mode 2026 at start).
  std::string syncBegin;
  std::string syncEnd;
};

struct TerminalProfile {
  TerminalCapabilities caps;
  TerminalSequences sequences;
  int rows = 0;  // terminfo's size, for a terminal that does not report its window
  int columns = 0;
};

// Reads the terminfo entry of `type` (for the terminal on `fd`). `noColor`:
// the player asked for no colours (NO_COLOR). Throws TerminalError when the type
// is unknown or cannot place the cursor.
TerminalProfile ReadTerminalProfile(const std::string& type, int fd, GlyphSet glyphs, bool noColor);

// The same for a terminal type the game is not running on (what a cast is
// composed for): the entry is read and let go again, and the terminal the game
// runs on, if any, stays the one terminfo answers for.
TerminalProfile ReadOtherTerminalProfile(const std::string& type, GlyphSet glyphs);

// A capability's bytes without its padding ($<5>): the game never needs the delay.
std::string WithoutPadding(const std::string& capability);

// Synchronized output as the DECRQM answer for mode 2026 gives it.
inline constexpr const char* kSyncBegin = "\x1b[?2026h";
inline constexpr const char* kSyncEnd = "\x1b[?2026l";
// Asks the terminal whether it knows mode 2026; a terminal that knows DECRQM
// answers ESC [ ? 2026 ; n $ y, others ignore it.
inline constexpr const char* kSyncQuery = "\x1b[?2026$p";
