// A small terminal emulator for the tests of what the game sends a terminal:
// the frame composer's bytes, and the casts made of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "platform/terminal/terminal_frame.h"

// A small terminal: cursor moves, erases, SGR attributes, the DEC line-drawing
// set through ESC ( 0, ESC ) 0, SO and SI, UTF-8 text, the pending wrap at the
// right margin. Erasing fills with the current background where `bce`, else
// with the terminal's own.
class Emulator {
 public:
  struct EmulatedCell {
    char32_t glyph = U'?';
    bool lineDrawing = false;
    Pen pen{5, true, true};  // a colour nothing draws with: the cell was never written
    int background = -7;
  };

  Emulator(int rows, int columns, bool bce) : rows_(rows), columns_(columns), bce_(bce) {
    cells_.resize(static_cast<std::size_t>(rows * columns));
  }

  const EmulatedCell& At(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  // The cursor's place, for a test that continues from a known one.
  void MoveTo(int row, int column) {
    row_ = row;
    column_ = column;
  }
  // Every cell blank on black with light grey, as a clear leaves a bce terminal.
  void ClearBlack() {
    for (auto& cell : cells_) cell = EmulatedCell{U' ', false, Pen{7, false, false}, 0};
    pen_ = Pen{7, false, false};
    background_ = 0;
  }

  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        i = Escape(bytes, i + 1);
      } else if (b == '\r') {
        Move(row_, 0), ++i;
      } else if (b == '\n') {
        Move(row_ + 1, column_), ++i;
      } else if (b == '\b') {
        Move(row_, column_ - 1), ++i;
      } else if (b == 0x0e) {
        shifted_ = true, ++i;
      } else if (b == 0x0f) {
        shifted_ = false, ++i;
      } else if (b < 0x20) {
        ADD_FAILURE() << "a control character the composer has no use for: " << int(b);
        ++i;
      } else {
        std::size_t pos = i;
        const auto ch = DecodeUtf8Char(bytes, pos);
        ASSERT_TRUE(ch.has_value()) << "broken UTF-8 at byte " << i;
        Print(*ch);
        i = pos;
      }
    }
  }

 private:
  void Move(int row, int column) {
    row_ = std::clamp(row, 0, rows_ - 1);
    column_ = std::clamp(column, 0, columns_ - 1);
    wrapPending_ = false;
  }

  void Print(char32_t ch) {
    if (wrapPending_) {
      ADD_FAILURE() << "a glyph written past the right margin";
      Move(row_ + 1, 0);
    }
    EmulatedCell& cell = cells_[static_cast<std::size_t>(row_ * columns_ + column_)];
    const bool dec = shifted_ ? g1Lines_ : g0Lines_;
    cell = EmulatedCell{ch, dec && ch >= 0x5f && ch <= 0x7e, pen_, background_};
    if (column_ == columns_ - 1) {
      wrapPending_ = true;
    } else {
      ++column_;
    }
  }

  void Erase(int row, int from, int to) {
    for (int c = from; c < to; ++c) {
      cells_[static_cast<std::size_t>(row * columns_ + c)] =
          EmulatedCell{U' ', false, Pen{}, bce_ ? background_ : -1};
    }
  }

  void Sgr(const std::vector<int>& params) {
    for (const int p : params) {
      if (p == 0) {
        pen_ = Pen{};
        background_ = -1;
      } else if (p == 1) {
        pen_.bold = true;
      } else if (p == 2) {
        pen_.dim = true;
      } else if (p == 22) {
        pen_.bold = pen_.dim = false;
      } else if (p >= 30 && p <= 37) {
        pen_.foreground = p - 30;
      } else if (p == 39) {
        pen_.foreground = -1;
      } else if (p >= 40 && p <= 47) {
        background_ = p - 40;
      } else if (p >= 90 && p <= 97) {
        pen_.foreground = p - 90 + 8;
      } else {
        ADD_FAILURE() << "an attribute the composer has no use for: " << p;
      }
    }
  }

  std::size_t Escape(const std::string& bytes, std::size_t i) {
    if (i >= bytes.size()) {
      ADD_FAILURE() << "a lone Esc at the end";
      return i;
    }
    const char kind = bytes[i];
    if (kind == '(' || kind == ')') {
      const bool lines = i + 1 < bytes.size() && bytes[i + 1] == '0';
      (kind == '(' ? g0Lines_ : g1Lines_) = lines;
      return i + 2;
    }
    if (kind == 'M') {
      Move(row_ - 1, column_);
      return i + 1;
    }
    if (kind != '[') {
      ADD_FAILURE() << "an escape the composer has no use for: " << kind;
      return i + 1;
    }
    std::size_t end = i + 1;
    const bool isPrivate = end < bytes.size() && bytes[end] == '?';
    if (isPrivate) ++end;
    std::vector<int> params;
    std::string number;
    while (end < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) {
      if (bytes[end] == ';') {
        params.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      } else {
        number += bytes[end];
      }
      ++end;
    }
    if (!number.empty() || !params.empty())
      params.push_back(number.empty() ? 0 : std::stoi(number));
    if (end >= bytes.size()) {
      ADD_FAILURE() << "a control sequence cut off";
      return end;
    }
    const char final = bytes[end];
    const int n = params.empty() || params[0] == 0 ? 1 : params[0];
    if (isPrivate) return end + 1;  // modes: nothing on the screen
    switch (final) {
      case 'H':
        Move((params.size() > 0 ? std::max(params[0], 1) : 1) - 1,
             (params.size() > 1 ? std::max(params[1], 1) : 1) - 1);
        break;
      case 'G':
        Move(row_, n - 1);
        break;
      case 'd':
        Move(n - 1, column_);
        break;
      case 'A':
        Move(row_ - n, column_);
        break;
      case 'B':
        Move(row_ + n, column_);
        break;
      case 'C':
        Move(row_, column_ + n);
        break;
      case 'D':
        Move(row_, column_ - n);
        break;
      case 'K':
        EXPECT_TRUE(params.empty() || params[0] == 0);
        Erase(row_, column_, columns_);
        break;
      case 'X':  // erases n cells from the cursor, which stays
        Erase(row_, column_, std::min(columns_, column_ + n));
        break;
      case 'J':  // erases to the end of the screen, or all of it
        EXPECT_TRUE(params.empty() || params[0] == 0 || params[0] == 2);
        for (int r = params.empty() || params[0] == 0 ? row_ : 0; r < rows_; ++r) {
          Erase(r, r == row_ && (params.empty() || params[0] == 0) ? column_ : 0, columns_);
        }
        break;
      case 'm':
        Sgr(params.empty() ? std::vector<int>{0} : params);
        break;
      default:
        ADD_FAILURE() << "a control sequence the composer has no use for: " << final;
    }
    return end + 1;
  }

  int rows_;
  int columns_;
  bool bce_;
  std::vector<EmulatedCell> cells_;
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
  Pen pen_;
  int background_ = -1;
  bool g0Lines_ = false;
  bool g1Lines_ = true;
  bool shifted_ = false;
};
