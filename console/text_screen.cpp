#include "console/text_screen.h"

#include <cmath>
#include <cstdio>

TextScreen::TextScreen() = default;

void TextScreen::Clear() {
  for (Cell& cell : cells_) cell = Cell{' ', static_cast<std::uint8_t>(ShownColor(7))};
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
  if (magnitude == std::floor(magnitude) && magnitude < 1e15f) {
    std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(magnitude));
  } else {
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(magnitude));
  }
  return std::string(1, sign) + digits + " ";
}
