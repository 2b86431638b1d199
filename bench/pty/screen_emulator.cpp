/*
 * Replays terminal output onto a grid of cells, one byte at a time. Feed is the state machine:
 * plain bytes and finished UTF-8 characters go to Print, and a complete CSI sequence goes to
 * Control, which moves the cursor, erases cells or changes the pen. Both write cells and their
 * backgrounds at the same index, so the two arrays must stay in step. Parser state lives in
 * members, so callers check Settled before they treat Window as a whole frame.
 */
#include "bench/pty/screen_emulator.h"

#include <algorithm>
#include <cstdlib>

// A background of -2 marks a cell not yet written: Print and Erase store only -1 or a colour from
// 0 to 7.
ScreenEmulator::ScreenEmulator(int rows, int columns, bool backColorErase)
    : backgrounds_(static_cast<std::size_t>(rows * columns), -2), bce_(backColorErase) {
  window_.rows = rows;
  window_.columns = columns;
  window_.cells.assign(static_cast<std::size_t>(rows * columns), Look{});
  window_.cursorRow = 0;
  window_.cursorColumn = 0;
}

Look& ScreenEmulator::Cell(int row, int column) {
  return window_.cells[static_cast<std::size_t>(row * window_.columns + column)];
}

// Clamps instead of scrolling, so a line feed on the bottom row leaves the grid as it is. Any
// explicit move also cancels a pending wrap.
void ScreenEmulator::MoveTo(int row, int column) {
  window_.cursorRow = std::clamp(row, 0, window_.rows - 1);
  window_.cursorColumn = std::clamp(column, 0, window_.columns - 1);
  wrapPending_ = false;
}

// Covers from up to but not including to, and leaves the cursor and a pending wrap alone.
void ScreenEmulator::Erase(int row, int from, int to) {
  for (int c = std::max(0, from); c < std::min(to, window_.columns); ++c) {
    Cell(row, c) = Look{U' ', false, Pen{}, true};
    backgrounds_[static_cast<std::size_t>(row * window_.columns + c)] = bce_ ? background_ : -1;
  }
}

void ScreenEmulator::Print(char32_t glyph) {
  // The wrap waits for the next glyph: filling the last column keeps the cursor there, so a full
  // row does not advance by itself.
  if (wrapPending_) MoveTo(window_.cursorRow + 1, 0);
  const bool lines = (shifted_ ? g1Lines_ : g0Lines_) && glyph >= 0x5f && glyph <= 0x7e;
  const int row = window_.cursorRow;
  const int column = window_.cursorColumn;
  Cell(row, column) = Look{glyph, lines, window_.pen, true};
  backgrounds_[static_cast<std::size_t>(row * window_.columns + column)] = background_;
  if (column == window_.columns - 1) {
    wrapPending_ = true;
  } else {
    ++window_.cursorColumn;
  }
}

void ScreenEmulator::Control(char final) {
  // sequence_ holds what came between CSI and the final byte.
  const bool isPrivate = !sequence_.empty() && (sequence_[0] == '?' || sequence_[0] == '>');
  // Such sequences share final bytes with ordinary ones: without this return, CSI >4;1m would
  // reset the pen and set bold.
  const bool intermediate = sequence_.find_first_of("$ !\"'") != std::string::npos;
  if (isPrivate || intermediate) {
    // Each mark is 8 bytes: ESC, [, the five of ?2026, and h or l.
    if (sequence_ == "?2026" && (final == 'h' || final == 'l')) markBytes_ += 8;
    return;
  }
  std::vector<int> params;
  std::size_t at = 0;
  // With <=, an empty sequence still yields one 0, so params[0] exists; ";5" gives 0 and 5.
  while (at <= sequence_.size()) {
    const std::size_t end = std::min(sequence_.find(';', at), sequence_.size());
    params.push_back(end > at ? std::atoi(sequence_.substr(at, end - at).c_str()) : 0);
    at = end + 1;
  }
  const int first = params[0];
  const int n = first == 0 ? 1 : first;
  ShownWindow& w = window_;
  switch (final) {
    case 'H':
    case 'f':
      // Positions arrive counted from one: "5;10" lands on row 4, column 9.
      MoveTo(std::max(first, 1) - 1, std::max(params.size() > 1 ? params[1] : 1, 1) - 1);
      break;
    case 'G':
      MoveTo(w.cursorRow, n - 1);
      break;
    case 'd':
      MoveTo(n - 1, w.cursorColumn);
      break;
    case 'A':
      MoveTo(w.cursorRow - n, w.cursorColumn);
      break;
    case 'B':
      MoveTo(w.cursorRow + n, w.cursorColumn);
      break;
    case 'C':
      MoveTo(w.cursorRow, w.cursorColumn + n);
      break;
    case 'D':
      MoveTo(w.cursorRow, w.cursorColumn - n);
      break;
    case 'K':
      if (first == 0) Erase(w.cursorRow, w.cursorColumn, w.columns);
      if (first == 1) Erase(w.cursorRow, 0, w.cursorColumn + 1);
      if (first == 2) Erase(w.cursorRow, 0, w.columns);
      break;
    case 'X':
      Erase(w.cursorRow, w.cursorColumn, w.cursorColumn + n);
      break;
    case 'J':
      for (int r = 0; r < w.rows; ++r) {
        if (first == 0 && r < w.cursorRow) continue;
        Erase(r, first == 0 && r == w.cursorRow ? w.cursorColumn : 0, w.columns);
      }
      break;
    case 'm':
      // Codes apply left to right, so "0;1;31" resets, then leaves bold with foreground 1.
      for (const int p : params) {
        if (p == 0) {
          w.pen = Pen{};
          background_ = -1;
        } else if (p == 1) {
          w.pen.bold = true;
        } else if (p == 2) {
          w.pen.dim = true;
        } else if (p == 22) {
          w.pen.bold = w.pen.dim = false;
        } else if (p >= 30 && p <= 37) {
          w.pen.foreground = p - 30;
        } else if (p == 39) {
          w.pen.foreground = -1;
        } else if (p >= 40 && p <= 47) {
          background_ = p - 40;
        } else if (p == 49) {
          background_ = -1;
        } else if (p >= 90 && p <= 97) {
          // Bright colours follow the eight plain ones: 90 becomes 8, 97 becomes 15.
          w.pen.foreground = p - 90 + 8;
        }
      }
      w.penKnown = true;
      break;
    default:
      break;  // scrolling regions, window reports: nothing the grid shows
  }
}

void ScreenEmulator::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::kEscape:
        if (b == '[') {
          state_ = State::kCsi;
          sequence_.clear();
        } else if (b == '(' || b == ')') {
          state_ = State::kCharset;
          charsetSlot_ = static_cast<char>(b);
        } else {
          if (b == 'M') MoveTo(window_.cursorRow - 1, window_.cursorColumn);
          state_ = State::kGround;
        }
        continue;
      case State::kCharset:
        (charsetSlot_ == '(' ? g0Lines_ : g1Lines_) = b == '0';
        state_ = State::kGround;
        continue;
      case State::kCsi:
        if (b >= 0x40 && b <= 0x7e) {
          Control(static_cast<char>(b));
          state_ = State::kGround;
        } else {
          sequence_ += static_cast<char>(b);
        }
        continue;
      case State::kGround:
        break;
    }
    // Each continuation byte adds six bits: C3 A9 gives 3, then 0xE9, printed once none are left.
    if (utf8Left_ > 0 && (b & 0xC0) == 0x80) {
      utf8_ = (utf8_ << 6) | (b & 0x3F);
      if (--utf8Left_ == 0) Print(utf8_);
      continue;
    }
    // A byte that breaks off a character drops the partial one and is then handled in its own
    // right.
    utf8Left_ = 0;
    if (b == 0x1b) {
      state_ = State::kEscape;
    } else if (b == '\r') {
      MoveTo(window_.cursorRow, 0);
    } else if (b == '\n') {
      MoveTo(window_.cursorRow + 1, window_.cursorColumn);
    } else if (b == '\b') {
      MoveTo(window_.cursorRow, window_.cursorColumn - 1);
    } else if (b == 0x0e) {
      shifted_ = true;
    } else if (b == 0x0f) {
      shifted_ = false;
    } else if (b < 0x20 || b == 0x7f) {
      // bells and the like
    } else if (b < 0x80) {
      Print(b);
    } else if ((b & 0xE0) == 0xC0) {
      utf8_ = b & 0x1F, utf8Left_ = 1;
    } else if ((b & 0xF0) == 0xE0) {
      utf8_ = b & 0x0F, utf8Left_ = 2;
    } else if ((b & 0xF8) == 0xF0) {
      utf8_ = b & 0x07, utf8Left_ = 3;
    }
  }
  window_.lineDrawingOn = (shifted_ ? g1Lines_ : g0Lines_) ? 1 : 0;
}

ShownWindow ScreenEmulator::Window() const {
  ShownWindow shown = window_;
  // Changes the copy only; with row -1, RunsBytes cannot bridge from the cursor and must charge a
  // move.
  if (wrapPending_) shown.cursorRow = shown.cursorColumn = -1;
  return shown;
}

std::string ScreenEmulator::RowText(int row) const {
  std::string text;
  const TerminalCapabilities unicode;
  for (int c = 0; c < window_.columns; ++c) {
    Look look = window_.At(row, c);
    look.lineDrawing = false;
    text += GlyphBytes(look, unicode);
  }
  return text;
}

// Searches row by row, so text that wraps onto a second row is not found.
bool ScreenEmulator::Holds(std::string_view text) const {
  for (int row = 0; row < window_.rows; ++row) {
    if (RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}
