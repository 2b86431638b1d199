// What a terminal would show, rebuilt from the bytes the game sent it: cursor
// moves, erases, clears, ECMA-48 attributes, the DEC line-drawing set and
// UTF-8, all that the game sends to the terminal types the benchmark plays on.
// Anything else (modes, queries) is taken and ignored. Fed byte by byte, so a
// read may end inside a sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bench/pty/strict_bound.h"

class ScreenEmulator {
 public:
  ScreenEmulator(int rows, int columns, bool backColorErase);

  void Feed(std::string_view bytes);
  // Between sequences: what the window shows is a whole frame's worth.
  bool Settled() const { return state_ == State::kGround && utf8Left_ == 0; }
  // The window as the strict bound takes it, and the background behind each cell.
  // (The cursor is not known while it waits at the right margin.)
  ShownWindow Window() const;
  const std::vector<int>& Backgrounds() const { return backgrounds_; }
  // One row of the window as UTF-8 text.
  std::string RowText(int row) const;
  bool Holds(std::string_view text) const;
  // Bytes of synchronized-output marks seen so far.
  std::size_t MarkBytes() const { return markBytes_; }

 private:
  enum class State { kGround, kEscape, kCharset, kCsi };
  void Print(char32_t glyph);
  void Control(char final);
  void Erase(int row, int from, int to);
  void MoveTo(int row, int column);
  Look& Cell(int row, int column);

  ShownWindow window_;
  std::vector<int> backgrounds_;
  bool bce_;
  State state_ = State::kGround;
  std::string sequence_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
  bool wrapPending_ = false;
  int background_ = -1;
  bool g0Lines_ = false;
  bool g1Lines_ = false;
  bool shifted_ = false;
  char charsetSlot_ = '(';
  std::size_t markBytes_ = 0;
};
