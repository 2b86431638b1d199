#include "bench/pty/strict_bound.h"

#include <algorithm>
#include <cstring>

// terminfo's expansion of a parameterised string (term.h's macros would clash
// with the names here).
extern "C" char* tiparm(const char* capability, ...);

namespace {

// The bytes of `ech` for `count` cells.
std::size_t EraseBytes(const TerminalCapabilities& caps, int count) {
  const char* bytes = tiparm(caps.ech.c_str(), count);
  return bytes == nullptr ? caps.ech.size() : std::strlen(bytes);
}

// Past a frame's runs: the places the cursor moved to, and what writing
// unchanged cells again in place of all those moves but the first would add
// (kNever where some move cannot be replaced so, across lines).
struct Places {
  int moved = 0;
  std::size_t toOnePlace = 0;
};
constexpr std::size_t kNever = static_cast<std::size_t>(-1) / 4;

std::size_t RunsBytes(const ShownWindow& before, const std::vector<int>& beforeBackgrounds,
                      const ShownWindow& after, const std::vector<int>& afterBackgrounds,
                      const TerminalCapabilities& caps, int& runs, Places& places);

}  // namespace

std::size_t StrictBoundBytes(const ShownWindow& before, const ShownWindow& after,
                             const TerminalCapabilities& caps) {
  return StrictBoundBytes(before, {}, after, {}, caps);
}

std::size_t StrictBoundBytes(const ShownWindow& before, const std::vector<int>& beforeBackgrounds,
                             const ShownWindow& after, const std::vector<int>& afterBackgrounds,
                             const TerminalCapabilities& caps, std::size_t syncBytes) {
  int runs = 0;
  Places places;
  std::size_t bytes =
      RunsBytes(before, beforeBackgrounds, after, afterBackgrounds, caps, runs, places);
  // A frame that goes to more than one place goes between the
  // synchronized-output marks where the terminal takes them, unless writing
  // unchanged cells again between its runs makes it one place for less.
  if (places.moved > 1) bytes += std::min(syncBytes, places.toOnePlace);
  // The whole window cleared first, then every cell that is not blank drawn,
  // where the clear leaves black behind.
  const bool clearLeavesBlack =
      !caps.clear.empty() && (caps.backColorErase || caps.colors == TerminalColors::kNone);
  if (clearLeavesBlack && runs > 1) {
    ShownWindow cleared = before;
    for (Look& look : cleared.cells) look = Look{U' ', false, Pen{}, true};
    cleared.cursorRow = 0;
    cleared.cursorColumn = 0;
    int clearedRuns = 0;
    Places clearedPlaces;
    std::size_t afterClear =
        caps.clear.size() + RunsBytes(cleared, {}, after, {}, caps, clearedRuns, clearedPlaces);
    if (clearedPlaces.moved > 1) afterClear += std::min(syncBytes, clearedPlaces.toOnePlace);
    bytes = std::min(bytes, afterClear);
  }
  return bytes;
}

namespace {

std::size_t RunsBytes(const ShownWindow& before, const std::vector<int>& beforeBackgrounds,
                      const ShownWindow& after, const std::vector<int>& afterBackgrounds,
                      const TerminalCapabilities& caps, int& runs, Places& places) {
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
  const bool leavesBlack = caps.backColorErase || caps.colors == TerminalColors::kNone;
  const bool erase = !caps.el.empty() && leavesBlack;
  const bool eraseCharacters = !caps.ech.empty() && leavesBlack;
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
      ++runs;
      // The cursor goes there by the cheapest move, or by writing again the
      // unchanged cells between it and the run where that is shorter (their
      // glyphs alone: any pen they would need only makes writing them dearer).
      const std::size_t move = CursorMove(cursorRow, cursorColumn, row, c, caps).size();
      std::size_t bridge = kNever;
      if (cursorRow == row && cursorColumn >= 0 && cursorColumn < c) {
        bridge = 0;
        for (int i = cursorColumn; i < c; ++i) bridge += GlyphBytes(after.At(row, i), caps).size();
      }
      if (move > 0 && move < bridge) {
        // A place of its own; the first one is always a move.
        if (places.moved > 0) {
          places.toOnePlace =
              bridge == kNever ? kNever : std::min(kNever, places.toOnePlace + bridge - move);
        }
        ++places.moved;
      }
      bytes += std::min(move, bridge);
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
      // Blanks inside the run erased with ech where that is shorter (the
      // cursor then moved past them where more of the run follows).
      if (eraseCharacters) {
        for (int i = c; i < end;) {
          if (!after.At(row, i).Blank()) {
            ++i;
            continue;
          }
          int blanksEnd = i;
          while (blanksEnd < end && after.At(row, blanksEnd).Blank()) ++blanksEnd;
          std::size_t written = 0;
          for (int b = i; b < blanksEnd; ++b) written += GlyphBytes(after.At(row, b), caps).size();
          std::size_t erased = EraseBytes(caps, blanksEnd - i);
          if (blanksEnd < end) erased += CursorMove(row, i, row, blanksEnd, caps).size();
          if (erased < written) run -= written - erased;
          i = blanksEnd;
        }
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

}  // namespace

std::size_t StrictBoundRuns(const ShownWindow& before, const std::vector<int>& beforeBackgrounds,
                            const ShownWindow& after, const std::vector<int>& afterBackgrounds,
                            const TerminalCapabilities& caps, int& runs) {
  Places places;
  return RunsBytes(before, beforeBackgrounds, after, afterBackgrounds, caps, runs, places);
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
