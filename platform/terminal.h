// The real terminal, through ncursesw: shows the 80x25 text screen centred in
// the window, reads the player's keys as raw bytes and decodes them itself, and
// paces the game on the monotonic clock while it keeps watching the keyboard
// and the signal notes, so keys keep their arrival times and Ctrl+C, Ctrl+Z and
// a resize are acted on at once.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "console/text_screen.h"
#include "platform/key_decoder.h"
#include "platform/terminal_glyphs.h"

struct screen;  // ncurses' SCREEN

// The terminal cannot be used: an unknown terminal type, or one that cannot
// place the cursor. Nothing of the terminal has been changed.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The terminal went away (its input ended): the game cannot go on.
class TerminalGone : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sets the locale for the terminal and chooses how glyphs are shown: Unicode
// for a UTF-8 locale, and also when no locale is set (the C locale, or one that
// is not installed), through C.UTF-8, since terminals today speak UTF-8; ASCII
// look-alikes when the locale names another character set, or C.UTF-8 is missing.
// Only the character type is set: numbers keep the C locale's decimal point.
GlyphSet ChooseGlyphSet();

class Terminal final : public Display, public KeySource, public Clock {
 public:
  // Takes over the terminal on standard input and output (both must be one).
  explicit Terminal(GlyphSet glyphs);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Gives the terminal back as it was found: its modes, the cursor, the normal
  // screen. Safe to call more than once.
  void Restore();
  // What to write once the terminal is given back, so that the player sees the
  // game's last line above the shell's next prompt: the line alone where the
  // game's screen was the alternate one and vanished; where it was the normal
  // screen, the line on a cleared screen, since the shell's next lines would
  // scroll the game's top row away.
  std::string LastLineBytes(std::string_view line) const;

  void Present(const TextScreen& screen) override;
  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  KeyCode WaitKey() override;
  Nanos Now() override;
  void SleepUntil(Nanos deadline) override;
  double SecondsSinceMidnight() override;
  void HeedSignals() override;

 private:
  // Puts the terminal in the game's modes and colours and shows the window.
  void TakeOver();
  // Waits until keyboard bytes come or `deadline` passes (no deadline: until
  // bytes come), reading them and acting on signal notes meanwhile.
  void WaitForInput(std::optional<Nanos> deadline);
  void ReadKeyboard();
  void ActOnSignals();
  void Suspend();
  void Redraw();
  void FitToWindow();
  void DrawCell(int row, int column, const Cell& cell);
  void DrawSizeNotice();
  std::optional<KeyCode> NextKey();

  GlyphSet glyphs_;
  screen* screen_ = nullptr;
  bool open_ = false;
  bool alternateScreen_ = false;
  std::string clearScreen_;  // the terminal's bytes for clearing the screen
  bool colors_ = false;
  bool sixteenColors_ = false;
  KeyDecoder decoder_;
  TextScreen shown_;  // the frame the game presented last
  bool haveFrame_ = false;
  TextScreen drawn_;  // what the window holds, valid while haveDrawn_
  bool haveDrawn_ = false;
  bool tooSmall_ = false;
  int top_ = 0;
  int left_ = 0;
};
