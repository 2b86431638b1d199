/*
 * Paints through the Console's cursor and colour, both of which are left changed for whatever
 * draws next.
 */
#include "console/blue_screen.h"

namespace {
constexpr int kBlue = 1;
constexpr int kLightCyan = 11;
}  // namespace

void DrawBlueBackground(Console& con) {
  SetCursor(con, 1, 1);
  SetColor(con, kBlue);
  for (int row = 1; row <= 23; ++row) PrintLine(con, RepeatCode("▓"_cp, 80));
}

void DrawShadowedBox(Console& con, int top, int left, std::span<const std::string_view> lines) {
  SetColor(con, kLightCyan);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetCursor(con, top + static_cast<int>(i), left);
    PrintLine(con, lines[i]);
  }

  const int height = static_cast<int>(lines.size());
  // One byte is one cell, so the first line's size sets the width for all lines.
  const int width = lines.empty() ? 0 : static_cast<int>(lines.front().size());
  const int shadowColumn = left + width;
  const int shadowRow = top + height;
  SetColor(con, kBlue);
  // With top 5 and three lines, this covers rows 6 and 7, and row 8 takes the bottom shadow.
  for (int row = top + 1; row < shadowRow; ++row) {
    SetCursor(con, row, shadowColumn);
    PrintLine(con, "░"_cp);
  }
  SetCursor(con, shadowRow, left + 1);
  PrintLine(con, RepeatCode("░"_cp, width));
}
