/*
 * Holds the grid, cursor and colour that drawing changes, and gives a row a fresh mark when it is
 * written or cleared, so comparing screens can skip rows whose marks agree. Writing clips at the
 * edges while the cursor still moves on. Number formatting stands apart and touches no screen.
 */
#include "console/text_screen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

// Marks for rows, unique over every screen of the process.
std::uint64_t NewMark() {
  static std::atomic<std::uint64_t> last{0};
  // Uniqueness needs only the atomic add, not any ordering; the + 1 keeps 0 unused.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

TextScreen::TextScreen() {
  for (auto& mark : marks_) mark = NewMark();
}

void TextScreen::Clear() {
  for (Cell& cell : cells_) cell = Cell{' ', static_cast<std::uint8_t>(ShownColor(7))};
  for (auto& mark : marks_) mark = NewMark();
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void TextScreen::MoveCursor(int row, int column) {
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TextScreen::ChangeColor(int color) {
  color_ = color;
}

void TextScreen::Write(std::string_view cp437) {
  if (cp437.empty()) return;
  // True only if some code lands in the grid: from column -2, three codes stop at column 0 (-2 + 3
  // is not above 1), a fourth reaches column 1.
  if (cursorRow_ >= 1 && cursorRow_ <= kScreenRows && cursorColumn_ <= kScreenColumns &&
      cursorColumn_ + static_cast<int>(cp437.size()) > 1) {
    marks_[static_cast<std::size_t>(cursorRow_ - 1)] = NewMark();
  }
  for (const char code : cp437) {
    if (cursorRow_ >= 1 && cursorRow_ <= kScreenRows && cursorColumn_ >= 1 &&
        cursorColumn_ <= kScreenColumns) {
      cells_[Index(cursorRow_, cursorColumn_)] =
          Cell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(ShownColor(color_))};
    }
    ++cursorColumn_;
  }
}

void TextScreen::EndLine() {
  ++cursorRow_;
  cursorColumn_ = 1;
}

std::string TextScreen::Codes(int row, int column, int length) const {
  std::string codes;
  for (int c = column; c < column + length; ++c) {
    codes += static_cast<char>(At(row, c).code);
  }
  return codes;
}

std::string FormatNumber(float value) {
  if (value == 0.0f) return " 0 ";  // no "-0"
  const char sign = value < 0 ? '-' : ' ';
  const float magnitude = std::fabs(value);
  char digits[48];
  // "%.7g" alone would turn 16777216 into 1.677722e+07.
  if (magnitude == std::floor(magnitude) && magnitude < 1e15f) {
    std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(magnitude));
  } else {
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(magnitude));
  }
  return std::string(1, sign) + digits + " ";
}

bool TextScreen::SameCells(const TextScreen& other) const {
  for (std::size_t row = 0; row < marks_.size(); ++row) {
    // Equal marks prove equal cells, since a mark travels only with its row; different marks prove
    // nothing, so the cells decide.
    if (marks_[row] == other.marks_[row]) continue;
    const auto* mine = cells_.data() + row * kScreenColumns;
    const auto* theirs = other.cells_.data() + row * kScreenColumns;
    if (!std::equal(mine, mine + kScreenColumns, theirs)) return false;
  }
  return true;
}
