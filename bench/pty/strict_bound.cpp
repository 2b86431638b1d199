#include "bench/pty/strict_bound.h"

std::size_t StrictBoundBytes(const ShownWindow& before, const ShownWindow& after,
                             const TerminalCapabilities& caps) {
  return StrictBoundBytes(before, {}, after, {}, caps);
}

std::size_t StrictBoundBytes(const ShownWindow& before, const std::vector<int>& beforeBackgrounds,
                             const ShownWindow& after, const std::vector<int>& afterBackgrounds,
                             const TerminalCapabilities& caps) {
  const bool backgrounds = !beforeBackgrounds.empty() && !afterBackgrounds.empty();
  const auto same = [&](int row, int column) {
    const auto at = static_cast<std::size_t>(row * after.columns + column);
    return before.At(row, column).SameAs(after.At(row, column)) &&
           (!backgrounds || beforeBackgrounds[at] == afterBackgrounds[at]);
  };
  std::size_t bytes = 0;
  int cursorRow = before.cursorRow;
  int cursorColumn = before.cursorColumn;
  Pen pen = before.pen;
  if (!before.penKnown) {
    TerminalPicture reset;
    bytes += ResetPen(reset, caps).size();
    pen = reset.pen;
  }
  int lineDrawingOn = before.lineDrawingOn;
  const bool erase =
      !caps.el.empty() && (caps.backColorErase || caps.colors == TerminalColors::kNone);
  for (int row = 0; row < after.rows; ++row) {
    int c = 0;
    while (c < after.columns) {
      if (same(row, c)) {
        ++c;
        continue;
      }
      // A run of changed cells from c.
      int end = c;
      while (end < after.columns && !same(row, end)) ++end;
      bytes += CursorMove(cursorRow, cursorColumn, row, c, caps).size();
      std::size_t run = 0;
      std::size_t blanksAtEnd = 0;
      for (int i = c; i < end; ++i) {
        const Look& look = after.At(row, i);
        std::size_t cell = GlyphBytes(look, caps).size();
        const int wanted = look.lineDrawing ? 1 : 0;
        if (caps.glyphs == GlyphSet::kAscii && lineDrawingOn != wanted) {
          cell += (wanted != 0 ? caps.smacs : caps.rmacs).size();
          lineDrawingOn = wanted;
        }
        if (!look.Blank()) {
          if (pen != look.pen) cell += PenChange(pen, true, look.pen, caps).size();
          pen = look.pen;
          blanksAtEnd = 0;
        } else {
          blanksAtEnd += cell;
        }
        run += cell;
      }
      bool restBlank = true;
      for (int i = end; i < after.columns && restBlank; ++i) restBlank = after.At(row, i).Blank();
      if (erase && restBlank && blanksAtEnd > caps.el.size()) run += caps.el.size() - blanksAtEnd;
      bytes += run;
      cursorRow = row;
      cursorColumn = end;
      c = end;
    }
  }
  return bytes;
}

std::size_t StrictBoundBytes(const TerminalPicture& picture, const TextScreen& frame,
                             const TerminalCapabilities& caps) {
  ShownWindow before;
  before.rows = picture.shownRows;
  before.cursorRow = picture.cursorRow < 0 ? -1 : picture.cursorRow - picture.top;
  before.cursorColumn = picture.cursorColumn < 0 ? -1 : picture.cursorColumn - picture.left;
  before.pen = picture.pen;
  before.penKnown = picture.penKnown;
  before.lineDrawingOn = picture.lineDrawingOn;
  ShownWindow after = before;
  for (int row = 0; row < picture.shownRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const auto at = static_cast<std::size_t>(row * kScreenColumns + column);
      before.cells[at] = picture.At(row, column);
      after.cells[at] = LookFor(frame.At(row + 1, column + 1), caps);
    }
  }
  return StrictBoundBytes(before, after, caps);
}
