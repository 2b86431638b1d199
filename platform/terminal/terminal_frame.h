// The frame composer: the bytes that turn what a terminal shows into the next
// frame, in as few bytes as the terminal's capabilities allow. A pure function
// of (what the terminal holds, the new frame, the capabilities); the terminal
// adapter keeps one composer for its terminal and writes each frame's bytes
// with one write() at the sync point.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "platform/terminal/expanded_capabilities.h"
#include "platform/terminal/terminal_glyphs.h"

// How the terminal shows the PC's colours.
enum class TerminalColors {
  kNone,     // no colours (or NO_COLOR): the terminal's own colours, bright as bold
  kEight,    // eight colours: bright as bold, dark grey as dim light grey where it can
  kSixteen,  // sixteen colours or more: every PC colour as its own
};

// What the composer may send. The strings are terminfo's, without padding;
// parameterised ones (cup, hpa, ...) are expanded by the composer. An empty
// string is a capability the terminal lacks.
struct TerminalCapabilities {
  GlyphSet glyphs = GlyphSet::kUnicode;
  TerminalColors colors = TerminalColors::kSixteen;
  // Attributes as ECMA-48 SGR: several in one sequence, 22 ends bold and dim,
  // 3x/9x the foreground, 40 a black background.
  bool ansiAttributes = true;
  // Erasing fills with the current background (bce), which the game keeps black.
  bool backColorErase = true;
  // Writing the last cell of the window's last row would scroll it (am without xenl).
  bool lastCellScrolls = false;
  bool darkGreyDim = false;  // eight colours: dark grey as dim light grey
  std::string cup, hpa, vpa, cuf, cub, cuu, cud;
  std::string cuf1, cub1, cuu1, cud1, cr;
  std::string el;     // erase to the end of the line
  std::string ech;    // erase characters from the cursor on, leaving it there
  std::string clear;  // clear the whole window and home the cursor
  std::string sgr0, bold, dim, setaf, setab;
  std::string smacs, rmacs;
  // The terminal's byte for each letter of the VT100 line-drawing set (acsc); 0 where it has none.
  std::array<char, 128> lineDrawing{};
};

// How one cell looks on the terminal: the pen it was written with and its glyph.
struct Pen {
  int foreground = -1;  // 0-15 in the terminal's numbering (ANSI), -1 the terminal's own
  bool bold = false;
  bool dim = false;
  friend bool operator==(const Pen&, const Pen&) = default;
};
struct Look {
  char32_t glyph = U' ';     // Unicode, or the byte sent when `lineDrawing`
  bool lineDrawing = false;  // sent in the line-drawing set
  Pen pen;
  bool known = false;  // false: the terminal may show anything there
  bool Blank() const { return glyph == U' '; }
  // Alike to the eye: a blank shows only the background, which is always black.
  bool SameAs(const Look& other) const {
    return known && other.known && glyph == other.glyph &&
           (Blank() || (lineDrawing == other.lineDrawing && pen == other.pen));
  }
};

// What the terminal holds as far as the game knows, and where the grid stands.
struct TerminalPicture {
  int windowRows = kScreenRows;
  int windowColumns = kScreenColumns;
  int top = 0;  // the window row (from 0) of the grid's row 1
  int left = 0;
  int shownRows = kScreenRows;  // 25, or 24 in a window of 24 rows
  std::vector<Look> cells = std::vector<Look>(kScreenRows * kScreenColumns);
  int cursorRow = -1;  // window position from 0; -1 where it is not known
  int cursorColumn = -1;
  Pen pen;
  bool penKnown = false;
  int lineDrawingOn = -1;  // 1 in the line-drawing set, 0 not, -1 not known
  // The text screen's mark of each grid row as it was last shown: a row whose
  // mark the next frame still carries is not compared again (0: compare it).
  std::array<std::uint64_t, kScreenRows> rowMarks{};

  Look& At(int row, int column) { return cells[Index(row, column)]; }
  const Look& At(int row, int column) const { return cells[Index(row, column)]; }
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(row) * kScreenColumns + static_cast<std::size_t>(column);
  }
};

// How a cell of the game's screen looks on a terminal with these capabilities.
Look LookFor(const Cell& cell, const TerminalCapabilities& caps);

// Composes the frames of one terminal: keeps terminfo's strings expanded,
// the look of each cell kind and its own buffers, so that a frame costs no
// expansion and, once the buffers have grown, no allocation.
class FrameComposer {
 public:
  explicit FrameComposer(const TerminalCapabilities& caps);

  // The bytes that make the terminal show `frame` in place of `picture`, and
  // `picture` updated to what it then shows; valid until the next call. The
  // whole window is cleared first where that costs fewer bytes.
  std::string_view Compose(TerminalPicture& picture, const TextScreen& frame);
  // Whether the terminal could show the last frame half drawn: it went to
  // more than one place (a frame of one run of cells needs no synchronized output).
  bool SeenHalfDrawn() const { return moves_ > 1; }

  // The cheapest cursor move, as CursorMove below.
  std::string_view Move(int fromRow, int fromColumn, int toRow, int toColumn);
  const TerminalCapabilities& Capabilities() const { return caps_; }

 private:
  struct Writer;
  const Look& LookOf(const Cell& cell);
  int ComposeRows(TerminalPicture& picture, const TextScreen& frame, std::string& out,
                  int& changedCells);
  void WriteChanged(Writer& w, std::string& out, const TerminalPicture& picture, int row, int to);

  TerminalCapabilities caps_;
  ExpandedCapabilities expanded_;
  std::vector<Look> looks_;  // by code and colour; `known` false: not looked up yet
  std::string out_, plainRow_, erasedRow_, clearedOut_, move_;
  TerminalPicture cleared_;
  std::array<Look, kScreenColumns> want_{};
  std::array<bool, kScreenColumns> changed_{};
  int moves_ = 0;
};

// The bytes that make the terminal show `frame` in place of `picture`, and
// `picture` updated to what it then shows (a composer of its own each call).
std::string ComposeFrame(TerminalPicture& picture, const TextScreen& frame,
                         const TerminalCapabilities& caps);

// The pen every frame starts from after a reset: light grey on black.
std::string ResetPen(TerminalPicture& picture, const TerminalCapabilities& caps);

// The cheapest cursor move (absolute or relative); the empty text when the
// cursor is there already. `fromRow` -1: the cursor's place is not known.
std::string CursorMove(int fromRow, int fromColumn, int toRow, int toColumn,
                       const TerminalCapabilities& caps);
// The attribute change from one pen to another (`fromKnown` false: from anything).
std::string PenChange(const Pen& from, bool fromKnown, const Pen& to,
                      const TerminalCapabilities& caps);
// The bytes of a glyph: UTF-8, or the byte itself in the line-drawing set or the ASCII look.
std::string GlyphBytes(const Look& look, const TerminalCapabilities& caps);
