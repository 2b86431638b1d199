/*
 * Builds an expected screen in code page 437, one byte per cell, and compares a real one with it.
 * Texts come in as UTF-8 and are converted first, so that an index into the text is also a column
 * offset.
 */
#include "support/expected_screen.h"

#include <optional>
#include <stdexcept>

#include "console/cp437.h"
#include "support/test_console.h"

// Throws before any cell is changed. Row and column count from 1, and the text must end by column
// 80, as nothing wraps to the next row.
void ExpectedScreen::Write(int row, int column, const std::string& utf8, int color) {
  const std::optional<std::string> converted = Utf8ToCp437(utf8);
  if (!converted) throw std::invalid_argument("expected text outside code page 437: " + utf8);
  const std::string& text = *converted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    codes[row - 1][column - 1 + i] = text[i];
    colors[row - 1][column - 1 + i] = color;
  }
}

void ExpectedScreen::Repeat(int row, int column, const std::string& utf8, int count, int color) {
  std::string text;
  for (int i = 0; i < count; ++i) text += utf8;
  Write(row, column, text, color);
}

testing::AssertionResult SameCells(const TextScreen& actual, const ExpectedScreen& expected) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const char code = expected.codes[row - 1][column - 1];
      const Cell& cell = actual.At(row, column);
      // The cast brings both sides to plain char, which is signed on some platforms, so codes
      // above 127 compare equal.
      if (static_cast<char>(cell.code) != code) {
        return testing::AssertionFailure()
               << "(" << row << ", " << column << ") holds \""
               << Cp437ToUtf8(std::string(1, static_cast<char>(cell.code))) << "\", expected \""
               << Cp437ToUtf8(std::string(1, code)) << "\"; row is \"" << RowText(actual, row)
               << "\"";
      }
      if (code != ' ' && cell.color != expected.colors[row - 1][column - 1]) {
        return testing::AssertionFailure()
               << "(" << row << ", " << column << ") has colour " << int{cell.color}
               << ", expected " << expected.colors[row - 1][column - 1];
      }
    }
  }
  return testing::AssertionSuccess();
}
