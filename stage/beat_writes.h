// The writes the finishers' and the knockouts' beats are made of: a text at a row
// and column in the colour current, and runs of blanks that wipe a figure or a line away.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"

struct Write {
  int row;
  int column;
  std::string_view text;
};

// A beat's writes, in order.
inline void Draw(Console& con, std::initializer_list<Write> writes) {
  for (const Write& write : writes) {
    SetCursor(con, write.row, write.column);
    PrintText(con, write.text);
  }
}

// `count` blanks, up to a whole screen row.
constexpr std::string_view Blanks(int count) {
  constexpr std::string_view kRow =
      "                                                                                ";
  return kRow.substr(0, count);
}
