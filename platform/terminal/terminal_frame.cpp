#include "platform/terminal/terminal_frame.h"

#include <term.h>

#include <algorithm>
#include <cstdarg>

#include "console/cp437.h"

// term.h names capabilities by macros (columns, lines, ...); none is used here.
#undef columns
#undef lines

namespace {

// A parameterised capability with its parameters, or the empty text when the
// terminal lacks it.
std::string Expand(const std::string& capability, int first, int second = 0) {
  if (capability.empty()) return {};
  const char* bytes = tiparm(capability.c_str(), first, second);
  return bytes == nullptr ? std::string() : std::string(bytes);
}

void KeepShorter(std::string& best, const std::string& candidate) {
  if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) best = candidate;
}

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The shortest way along one row, or the empty text when there is none.
std::string Across(int from, int to, const TerminalCapabilities& caps) {
  if (from == to) return {};
  std::string best = Expand(caps.hpa, to);
  if (to > from) {
    KeepShorter(best, Expand(caps.cuf, to - from));
    if (!caps.cuf1.empty()) KeepShorter(best, Repeat(caps.cuf1, to - from));
  } else {
    KeepShorter(best, Expand(caps.cub, from - to));
    if (!caps.cub1.empty()) KeepShorter(best, Repeat(caps.cub1, from - to));
  }
  if (!caps.cr.empty()) {
    if (to == 0) {
      KeepShorter(best, caps.cr);
    } else {
      const std::string right = Expand(caps.cuf, to);
      if (!right.empty()) KeepShorter(best, caps.cr + right);
    }
  }
  return best;
}

// The shortest way up or down one column, or the empty text when there is none.
std::string UpDown(int from, int to, const TerminalCapabilities& caps) {
  if (from == to) return {};
  std::string best = Expand(caps.vpa, to);
  if (to > from) {
    KeepShorter(best, Expand(caps.cud, to - from));
    // A line feed may also return the carriage: it is no move down on its own.
    if (!caps.cud1.empty() && caps.cud1 != "\n") KeepShorter(best, Repeat(caps.cud1, to - from));
  } else {
    KeepShorter(best, Expand(caps.cuu, from - to));
    if (!caps.cuu1.empty()) KeepShorter(best, Repeat(caps.cuu1, from - to));
  }
  return best;
}

int BaseOf(int pcColor) {
  return TerminalColorFor(pcColor).base;
}

}  // namespace

std::string CursorMove(int fromRow, int fromColumn, int toRow, int toColumn,
                       const TerminalCapabilities& caps) {
  if (fromRow == toRow && fromColumn == toColumn && fromRow >= 0) return {};
  std::string best = Expand(caps.cup, toRow, toColumn);
  if (fromRow < 0 || fromColumn < 0) return best;
  const std::string vertical = UpDown(fromRow, toRow, caps);
  if (fromRow == toRow || !vertical.empty()) {
    const std::string horizontal = Across(fromColumn, toColumn, caps);
    if (fromColumn == toColumn || !horizontal.empty()) KeepShorter(best, vertical + horizontal);
    if (!caps.cr.empty() && toColumn != 0) {
      const std::string fromStart = Across(0, toColumn, caps);
      if (!fromStart.empty()) KeepShorter(best, caps.cr + vertical + fromStart);
    }
  }
  return best;
}

std::string PenChange(const Pen& from, bool fromKnown, const Pen& to,
                      const TerminalCapabilities& caps) {
  const bool colors = caps.colors != TerminalColors::kNone;
  if (caps.ansiAttributes) {
    std::string params;
    const auto add = [&params](const std::string& p) { params += (params.empty() ? "" : ";") + p; };
    if (!fromKnown) {
      add("0");
      if (to.bold) add("1");
      if (to.dim) add("2");
    } else if ((from.bold && !to.bold) || (from.dim && !to.dim)) {
      add("22");
      if (to.bold) add("1");
      if (to.dim) add("2");
    } else {
      if (to.bold && !from.bold) add("1");
      if (to.dim && !from.dim) add("2");
    }
    if (colors && to.foreground >= 0 && (!fromKnown || from.foreground != to.foreground)) {
      add(to.foreground < 8 ? std::to_string(30 + to.foreground)
                            : std::to_string(90 + to.foreground - 8));
    }
    if (colors && !fromKnown) add("40");
    if (params.empty()) return {};
    return "\x1b[" + params + "m";
  }
  // Any other terminal: its own sequences, from a reset where something goes.
  std::string out;
  Pen now = from;
  if (!fromKnown || (from.bold && !to.bold) || (from.dim && !to.dim)) {
    out += caps.sgr0;
    if (colors) out += Expand(caps.setab, 0);
    now = Pen{};
    now.foreground = -2;  // whatever sgr0 leaves
  }
  if (to.bold && !now.bold) out += caps.bold;
  if (to.dim && !now.dim) out += caps.dim;
  if (colors && to.foreground >= 0 && now.foreground != to.foreground) {
    out += Expand(caps.setaf, to.foreground);
  }
  return out;
}

Look LookFor(const Cell& cell, const TerminalCapabilities& caps) {
  const int color = cell.color & 15;
  const TerminalColor shown = TerminalColorFor(color);
  Look look;
  look.known = true;
  switch (caps.colors) {
    case TerminalColors::kSixteen:
      look.pen.foreground = shown.base + (shown.bright ? 8 : 0);
      break;
    case TerminalColors::kEight:
      look.pen.foreground = shown.base;
      look.pen.bold = shown.bright;
      if (color == 8) {
        // Dark grey as bold black vanishes on a terminal that does not brighten
        // bold: it shows as dim light grey instead, or as light grey.
        look.pen = Pen{BaseOf(7), false, caps.darkGreyDim};
      }
      break;
    case TerminalColors::kNone:
      look.pen.bold = shown.bright;
      // Without colours black on black can only be shown as nothing.
      if (color == 0) return look;
      break;
  }
  if (caps.glyphs == GlyphSet::kUnicode) {
    look.glyph = UnicodeGlyph(cell.code);
    return look;
  }
  const AsciiGlyph ascii = AsciiGlyphFor(cell.code);
  look.glyph = static_cast<unsigned char>(ascii.ch);
  if (ascii.lineDrawing) {
    const char mapped = caps.lineDrawing[static_cast<unsigned char>(ascii.ch) & 127];
    if (mapped != 0 && !caps.smacs.empty()) {
      look.glyph = static_cast<unsigned char>(mapped);
      look.lineDrawing = true;
    } else {
      // No line-drawing set: the plain look-alikes curses falls back on.
      switch (ascii.ch) {
        case 'q':
          look.glyph = U'-';
          break;
        case 'x':
          look.glyph = U'|';
          break;
        case 'a':
          look.glyph = U':';
          break;
        case '0':
        case 'g':
          look.glyph = U'#';
          break;
        case '~':
          look.glyph = U'o';
          break;
        case 'f':
          look.glyph = U'\'';
          break;
        case ',':
        case 'y':
          look.glyph = U'<';
          break;
        case '+':
        case 'z':
          look.glyph = U'>';
          break;
        case '.':
          look.glyph = U'v';
          break;
        case '-':
          look.glyph = U'^';
          break;
        default:
          look.glyph = U'+';
      }
    }
  }
  return look;
}

std::string GlyphBytes(const Look& look, const TerminalCapabilities& caps) {
  const char32_t c = look.glyph;
  if (look.lineDrawing || caps.glyphs == GlyphSet::kAscii || c < 0x80) {
    return std::string(1, static_cast<char>(c));
  }
  std::string out;
  AppendUtf8(out, c);
  return out;
}

std::string ResetPen(TerminalPicture& picture, const TerminalCapabilities& caps) {
  const Pen grey = LookFor(Cell{' ', 7}, caps).pen;
  std::string out = PenChange(picture.pen, false, grey, caps);
  picture.pen = grey;
  picture.penKnown = true;
  if (!caps.ansiAttributes) picture.lineDrawingOn = -1;  // sgr0 may leave the line-drawing set
  return out;
}

namespace {

using RowLooks = std::array<Look, kScreenColumns>;

// Where the cursor is and what it writes with, while one row is composed.
struct Writer {
  int row = -1;
  int column = -1;
  Pen pen;
  bool penKnown = false;
  int lineDrawingOn = -1;
  std::string out;
};

// Writes one cell at the cursor, which stands on it.
void Put(Writer& w, const Look& look, const TerminalCapabilities& caps, int windowColumns) {
  if (!look.Blank() && (!w.penKnown || w.pen != look.pen)) {
    w.out += PenChange(w.pen, w.penKnown, look.pen, caps);
    w.pen = look.pen;
    w.penKnown = true;
    if (!caps.ansiAttributes) w.lineDrawingOn = -1;
  }
  // A blank too goes out in the plain set: in the line-drawing set it would
  // look the same, but a terminal keeps it as a line-drawing cell.
  const int wanted = look.lineDrawing ? 1 : 0;
  if (caps.glyphs == GlyphSet::kAscii && w.lineDrawingOn != wanted) {
    w.out += wanted != 0 ? caps.smacs : caps.rmacs;
    w.lineDrawingOn = wanted;
  }
  w.out += GlyphBytes(look, caps);
  // Past the window's last column the cursor waits at the margin: where it
  // is then differs between terminals, so it is not known.
  if (++w.column >= windowColumns) w.column = -1;
}

// Writes the changed cells of one row from column `from` up to `to` (grid columns from 0).
void WriteChanged(Writer& w, const TerminalPicture& picture, int row, const RowLooks& want,
                  const std::array<bool, kScreenColumns>& changed, int to,
                  const TerminalCapabilities& caps) {
  const int windowRow = picture.top + row;
  for (int c = 0; c < to; ++c) {
    if (!changed[static_cast<std::size_t>(c)]) continue;
    const int windowColumn = picture.left + c;
    if (w.row != windowRow || w.column != windowColumn) {
      const std::string move = CursorMove(w.row, w.column, windowRow, windowColumn, caps);
      // Writing the unchanged cells between again may be shorter than moving over them.
      std::string gap;
      bool gapFits = w.row == windowRow && w.column >= picture.left && w.column < windowColumn;
      for (int g = w.column - picture.left; gapFits && g < c; ++g) {
        const Look& cell = picture.At(row, g);
        const bool sameSet =
            caps.glyphs == GlyphSet::kUnicode || (cell.lineDrawing ? 1 : 0) == w.lineDrawingOn;
        gapFits = cell.known && sameSet && (cell.Blank() || (w.penKnown && cell.pen == w.pen));
        if (gapFits) gap += GlyphBytes(cell, caps);
        if (gap.size() >= move.size()) gapFits = false;
      }
      if (gapFits) {
        w.out += gap;
        w.column = windowColumn;
      } else {
        w.out += move;
        w.row = windowRow;
        w.column = windowColumn;
      }
    }
    Put(w, want[static_cast<std::size_t>(c)], caps, picture.windowColumns);
  }
}

bool EraseLeavesBlack(const TerminalCapabilities& caps) {
  return !caps.el.empty() && (caps.backColorErase || caps.colors == TerminalColors::kNone);
}

}  // namespace

std::string ComposeFrame(TerminalPicture& picture, const TextScreen& frame,
                         const TerminalCapabilities& caps) {
  Writer w;
  w.row = picture.cursorRow;
  w.column = picture.cursorColumn;
  w.lineDrawingOn = picture.lineDrawingOn;
  if (!picture.penKnown) w.out += ResetPen(picture, caps);
  w.pen = picture.pen;
  w.penKnown = true;
  const bool erase = EraseLeavesBlack(caps);

  for (int row = 0; row < picture.shownRows; ++row) {
    RowLooks want;
    std::array<bool, kScreenColumns> changed{};
    bool any = false;
    for (int c = 0; c < kScreenColumns; ++c) {
      want[static_cast<std::size_t>(c)] = LookFor(frame.At(row + 1, c + 1), caps);
      const bool lastCell = caps.lastCellScrolls && picture.top + row == picture.windowRows - 1 &&
                            picture.left + c == picture.windowColumns - 1;
      changed[static_cast<std::size_t>(c)] =
          !lastCell && !picture.At(row, c).SameAs(want[static_cast<std::size_t>(c)]);
      any = any || changed[static_cast<std::size_t>(c)];
    }
    if (!any) continue;

    int tail = kScreenColumns;  // the blanks at the row's end start here
    while (tail > 0 && want[static_cast<std::size_t>(tail - 1)].Blank()) --tail;
    const bool tailChanged =
        std::any_of(changed.begin() + tail, changed.end(), [](bool c) { return c; });

    Writer plain = w;
    WriteChanged(plain, picture, row, want, changed, kScreenColumns, caps);
    Writer erased = w;
    bool useErase = false;
    if (erase && tailChanged) {
      WriteChanged(erased, picture, row, want, changed, tail, caps);
      const int windowColumn = picture.left + tail;
      erased.out += CursorMove(erased.row, erased.column, picture.top + row, windowColumn, caps);
      erased.out += caps.el;
      erased.row = picture.top + row;
      erased.column = windowColumn;
      useErase = erased.out.size() < plain.out.size();
    }
    w = useErase ? erased : plain;
    for (int c = 0; c < kScreenColumns; ++c) {
      if (!changed[static_cast<std::size_t>(c)]) continue;
      Look& shown = picture.At(row, c);
      shown = want[static_cast<std::size_t>(c)];
    }
    if (useErase) {
      for (int c = tail; c < kScreenColumns; ++c)
        picture.At(row, c) = Look{U' ', false, w.pen, true};
    }
  }
  picture.cursorRow = w.column < 0 ? -1 : w.row;
  picture.cursorColumn = w.column;
  picture.pen = w.pen;
  picture.penKnown = w.penKnown;
  picture.lineDrawingOn = w.lineDrawingOn;
  return w.out;
}

std::size_t StrictBoundBytes(const TerminalPicture& picture, const TextScreen& frame,
                             const TerminalCapabilities& caps) {
  std::size_t bytes = 0;
  int cursorRow = picture.cursorRow;
  int cursorColumn = picture.cursorColumn;
  Pen pen = picture.pen;
  bool penKnown = picture.penKnown;
  if (!penKnown) {
    TerminalPicture copy = picture;
    bytes += ResetPen(copy, caps).size();
    pen = copy.pen;
    penKnown = true;
  }
  int lineDrawingOn = picture.lineDrawingOn;
  const bool erase = EraseLeavesBlack(caps);
  for (int row = 0; row < picture.shownRows; ++row) {
    const int windowRow = picture.top + row;
    int c = 0;
    while (c < kScreenColumns) {
      const Look want = LookFor(frame.At(row + 1, c + 1), caps);
      if (picture.At(row, c).SameAs(want)) {
        ++c;
        continue;
      }
      // A run of changed cells from c.
      int end = c;
      while (end < kScreenColumns &&
             !picture.At(row, end).SameAs(LookFor(frame.At(row + 1, end + 1), caps))) {
        ++end;
      }
      bytes += CursorMove(cursorRow, cursorColumn, windowRow, picture.left + c, caps).size();
      std::size_t run = 0;
      std::size_t blanksAtEnd = 0;
      for (int i = c; i < end; ++i) {
        const Look look = LookFor(frame.At(row + 1, i + 1), caps);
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
      for (int i = end; i < kScreenColumns && restBlank; ++i) {
        restBlank = LookFor(frame.At(row + 1, i + 1), caps).Blank();
      }
      if (erase && restBlank && blanksAtEnd > caps.el.size()) run += caps.el.size() - blanksAtEnd;
      bytes += run;
      cursorRow = windowRow;
      cursorColumn = picture.left + end;
      c = end;
    }
  }
  return bytes;
}
