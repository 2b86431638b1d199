// The 80x25 colour text screen as the game sees it: cells of (code page 437
// code, colour), a cursor that can stand past the end of a row, and the current
// colour. A plain model: showing it on a terminal is the display port's work.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t color = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
 public:
  TextScreen();

  // Every cell blank on black, the cursor at (1, 1); the colour stays.
  void Clear();
  void MoveCursor(int row, int column);
  void ChangeColor(int color);
  // One cell per code at the cursor, left to right, in the current colour. A
  // write past column 80 or outside rows 1-25 is dropped: the screen never
  // scrolls and nothing lands outside the grid.
  void Write(std::string_view cp437);
  // The cursor to column 1 of the row below the one written last.
  void EndLine();

  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  int CursorRow() const { return cursorRow_; }
  // Above 80 when the cursor stands past the end of its row.
  int CursorColumn() const { return cursorColumn_; }
  // The colour as the game set it (it may be 16 or more); cells hold it as shown.
  int CurrentColor() const { return color_; }

  // A mark of what row `row` holds: a new one whenever the row is written or
  // cleared (never 0), carried along when the screen is copied, so a display
  // that has shown a row with this mark need not compare the row again.
  std::uint64_t RowMark(int row) const { return marks_[static_cast<std::size_t>(row - 1)]; }

  // The codes of `length` cells from (row, column), as code page 437 text.
  std::string Codes(int row, int column, int length) const;

  // The same cells (the cursor and the colour aside, which no display shows):
  // rows with the same mark are not compared.
  bool SameCells(const TextScreen& other) const;

  // The same cells, cursor and colour (the row marks aside).
  friend bool operator==(const TextScreen& a, const TextScreen& b) {
    return a.cells_ == b.cells_ && a.cursorRow_ == b.cursorRow_ &&
           a.cursorColumn_ == b.cursorColumn_ && a.color_ == b.color_;
  }

 private:
  static int Index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }

  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int color_ = 7;
  std::array<std::uint64_t, kScreenRows> marks_{};
};

// The number format of PrintNumberLine: a sign position ("-" or a blank), the
// digits, one blank. Whole values print without a fraction; others with up to
// seven significant digits.
std::string FormatNumber(float value);

// Colours 16 and above (and below 0) from the data file show as their low four bits.
inline int ShownColor(int color) {
  return color & 15;
}
