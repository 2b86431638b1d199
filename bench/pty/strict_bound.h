// The strict bound on a frame's bytes: the fewest bytes that could turn what
// the terminal showed into the next frame, per run of changed cells the
// cheapest cursor move to it (or the unchanged cells on the way written
// again, where that is shorter), one attribute change wherever the pen changes,
// the glyphs' bytes, and an erase for a run of blanks at a line end where that
// is shorter. The benchmark holds what the game sent against it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "platform/terminal/terminal_frame.h"

// What a terminal window shows, cell by cell, and where its cursor and pen stand.
struct ShownWindow {
  int rows = kScreenRows;
  int columns = kScreenColumns;
  std::vector<Look> cells = std::vector<Look>(kScreenRows * kScreenColumns);
  int cursorRow = -1;  // -1: not known
  int cursorColumn = -1;
  Pen pen;
  bool penKnown = false;
  int lineDrawingOn = -1;

  const Look& At(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
};

std::size_t StrictBoundBytes(const ShownWindow& before, const ShownWindow& after,
                             const TerminalCapabilities& caps);
// The same where the windows' backgrounds are known (one per cell): a cell
// whose background must change is changed too. The cheaper of changing the
// cells in place and clearing the window first (where the terminal has a
// clear and it leaves black),
// blanks erased with ech where the terminal has it and it leaves black, and
// `syncBytes` (the synchronized-output marks, 0 where the terminal takes none)
// on a frame that goes to more than one place (where writing unchanged cells
// again to make it one place costs more).
std::size_t StrictBoundBytes(const ShownWindow& before, const std::vector<int>& beforeBackgrounds,
                             const ShownWindow& after, const std::vector<int>& afterBackgrounds,
                             const TerminalCapabilities& caps, std::size_t syncBytes = 0);
// The cells changed in place alone; `runs` counts the runs of changed cells.
std::size_t StrictBoundRuns(const ShownWindow& before, const std::vector<int>& beforeBackgrounds,
                            const ShownWindow& after, const std::vector<int>& afterBackgrounds,
                            const TerminalCapabilities& caps, int& runs);

// The same for the game's own frame on a terminal that holds `picture`.
std::size_t StrictBoundBytes(const TerminalPicture& picture, const TextScreen& frame,
                             const TerminalCapabilities& caps);
