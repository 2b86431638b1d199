// The real terminal, through terminfo: shows the 80x25 text screen centred in
// the window, each frame composed by the game (platform/terminal/terminal_frame.h) and
// sent with one write; reads the player's keys as raw bytes and decodes them
// itself, and paces the game on the monotonic clock while it keeps watching the
// keyboard and the signal notes, so keys keep their arrival times and Ctrl+C,
// Ctrl+Z and a resize are acted on at once.
#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/ports.h"
#include "console/text_screen.h"
#include "platform/system/signal_notes.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_frame.h"
#include "platform/terminal/terminal_glyphs.h"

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

// NO_COLOR set and not empty: the player wants the terminal's own colours.
bool NoColorWanted();

struct TerminalOptions {
  int inputFd = 0;   // the keyboard
  int outputFd = 1;  // the screen (the same terminal)
  std::string type;  // the terminfo type; empty: $TERM
  bool noColor = false;
};

class Terminal final : public Display, public KeySource, public Clock {
 public:
  // Takes over the terminal (input and output must be one).
  Terminal(GlyphSet glyphs, const TerminalOptions& options);
  explicit Terminal(GlyphSet glyphs);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Gives the terminal back as it was found: its modes, the cursor, the normal
  // screen, output resumed where Ctrl+S had stopped it. Safe to call more than once.
  void Restore();
  // What to write once the terminal is given back, so that the player sees the
  // game's last line above the shell's next prompt. The game's screen is gone
  // by then: the alternate one left, or on a terminal without one the normal
  // screen cleared, since the shell's next lines would scroll the game's top
  // row away.
  std::string LastLineBytes(std::string_view line) const;

  // Every frame's bytes go out in one write; this counts the writes.
  long Writes() const { return writes_; }

  void Present(const TextScreen& screen) override;
  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  KeyCode WaitKey() override;
  // An idle screen sleeps until a key, a signal or a resize: no timer.
  std::optional<KeyCode> TakeKeyWhenIdle(Nanos) override { return WaitKey(); }
  Nanos Now() override;
  void SleepUntil(Nanos deadline) override;
  double SecondsSinceMidnight() override;
  void HeedSignals() override;

 private:
  // Puts the terminal in the game's modes and shows the game's screen.
  void TakeOver();
  std::string EnterBytes() const;
  std::string LeaveBytes() const;
  // Waits until keyboard bytes come or `deadline` passes (no deadline: until
  // bytes come), reading them and acting on signal notes meanwhile.
  void WaitForInput(std::optional<Nanos> deadline);
  void ReadKeyboard();
  // The terminal hung up: ends the game by the hang-up's signal, or TerminalGone.
  [[noreturn]] void EndAfterHangUp();
  void ActOnSignals();
  void Suspend();
  void Resume();
  // Clears the window and draws the last frame (or the size notice) whole.
  void Redraw(std::string_view prefix = {});
  void FitToWindow();
  std::string SizeNoticeBytes();
  std::string BlankWindowBytes();
  // Sends the bytes with one write (more only when the terminal takes part of
  // them), waiting while the terminal is busy, and giving up when a stop
  // signal comes meanwhile.
  void Send(std::string_view bytes);
  std::optional<KeyCode> NextKey();

  TerminalOptions options_;
  termios found_{};
  bool haveFound_ = false;
  termios gameModes_{};
  int outputFd_ = -1;  // our own non-blocking way to the terminal
  bool ownOutputFd_ = false;
  int foundOutputFlags_ = -1;  // when the shared output's flags had to change
  bool open_ = false;
  bool cutWrite_ = false;  // a frame was given up half written
  TerminalCapabilities caps_;
  std::unique_ptr<FrameComposer> composer_;  // for caps_
  std::string framed_;                       // a frame between synchronized-output marks
  TerminalSequences sequences_;
  int typeRows_ = 0;
  int typeColumns_ = 0;
  KeyDecoder decoder_;
  SignalNotes laterNotes_;  // taken while a write waited, acted on at the next wait
  TextScreen shown_;        // the frame the game presented last
  bool haveFrame_ = false;
  TerminalPicture picture_;  // what the window holds
  bool tooSmall_ = false;
  int windowRows_ = 0;
  int windowColumns_ = 0;
  long writes_ = 0;
};
