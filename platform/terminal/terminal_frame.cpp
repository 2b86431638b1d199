#include "platform/terminal/terminal_frame.h"

#include <algorithm>
#include <cstring>

#include "console/cp437.h"

namespace {

using Cap = ExpandedCapabilities;

// A few bytes on the stack: a cursor move or an attribute change being
// weighed. Not `valid`: no such move; too long for the buffer: not usable.
class Piece {
 public:
  static Piece None() { return Piece(); }
  static Piece Empty() {
    Piece p;
    p.valid_ = true;
    return p;
  }
  static Piece Of(std::string_view bytes) {
    Piece p;
    if (!bytes.empty()) p.valid_ = true;
    p.Add(bytes);
    return p;
  }
  void Add(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > bytes_.size() - size_) {
      overflow_ = true;
      return;
    }
    std::memcpy(bytes_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void Add(const Piece& other) { Add(other.View()); }
  void AddNumber(int n) {
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0 && count < 12);
    while (count > 0) Add(std::string_view(&digits[--count], 1));
  }
  bool Usable() const { return valid_ && !overflow_; }
  std::size_t Size() const { return size_; }
  std::string_view View() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 96> bytes_{};
  std::size_t size_ = 0;
  bool valid_ = false;
  bool overflow_ = false;
};

void KeepShorter(Piece& best, const Piece& candidate) {
  if (candidate.Usable() && (!best.Usable() || candidate.Size() < best.Size())) best = candidate;
}

Piece Repeat(std::string_view text, int count) {
  if (text.empty()) return Piece::None();
  Piece p = Piece::Of(text);
  for (int i = 1; i < count && p.Usable(); ++i) p.Add(text);
  return p;
}

Piece Joined(const Piece& a, const Piece& b) {
  Piece p = a;
  p.Add(b);
  return p;
}

// The shortest way along one row (Empty where there is nothing to do, None where there is no way).
Piece Across(int from, int to, const TerminalCapabilities& caps, Cap& x) {
  if (from == to) return Piece::Empty();
  Piece best = Piece::Of(x.Get(Cap::kHpa, to));
  if (to > from) {
    KeepShorter(best, Piece::Of(x.Get(Cap::kCuf, to - from)));
    KeepShorter(best, Repeat(caps.cuf1, to - from));
  } else {
    KeepShorter(best, Piece::Of(x.Get(Cap::kCub, from - to)));
    KeepShorter(best, Repeat(caps.cub1, from - to));
  }
  if (!caps.cr.empty()) {
    if (to == 0) {
      KeepShorter(best, Piece::Of(caps.cr));
    } else {
      const Piece right = Piece::Of(x.Get(Cap::kCuf, to));
      if (right.Usable()) KeepShorter(best, Joined(Piece::Of(caps.cr), right));
    }
  }
  return best;
}

// The shortest way up or down one column.
Piece UpDown(int from, int to, const TerminalCapabilities& caps, Cap& x) {
  if (from == to) return Piece::Empty();
  Piece best = Piece::Of(x.Get(Cap::kVpa, to));
  if (to > from) {
    KeepShorter(best, Piece::Of(x.Get(Cap::kCud, to - from)));
    // A line feed may also return the carriage: it is no move down on its own.
    if (caps.cud1 != "\n") KeepShorter(best, Repeat(caps.cud1, to - from));
  } else {
    KeepShorter(best, Piece::Of(x.Get(Cap::kCuu, from - to)));
    KeepShorter(best, Repeat(caps.cuu1, from - to));
  }
  return best;
}

Piece MoveIn(int fromRow, int fromColumn, int toRow, int toColumn, const TerminalCapabilities& caps,
             Cap& x) {
  if (fromRow == toRow && fromColumn == toColumn && fromRow >= 0) return Piece::Empty();
  Piece best = Piece::Of(x.Get(Cap::kCup, toRow, toColumn));
  if (fromRow < 0 || fromColumn < 0) return best;
  const Piece vertical = UpDown(fromRow, toRow, caps, x);
  if (vertical.Usable()) {
    const Piece horizontal = Across(fromColumn, toColumn, caps, x);
    if (horizontal.Usable()) KeepShorter(best, Joined(vertical, horizontal));
    if (!caps.cr.empty() && toColumn != 0) {
      const Piece fromStart = Across(0, toColumn, caps, x);
      if (fromStart.Usable() && fromStart.Size() > 0) {
        KeepShorter(best, Joined(Joined(Piece::Of(caps.cr), vertical), fromStart));
      }
    }
  }
  return best;
}

Piece PenChangeIn(const Pen& from, bool fromKnown, const Pen& to, const TerminalCapabilities& caps,
                  Cap& x) {
  const bool colors = caps.colors != TerminalColors::kNone;
  Piece out = Piece::Empty();
  if (caps.ansiAttributes) {
    bool any = false;
    const auto add = [&](int p) {
      out.Add(any ? ";" : "\x1b[");
      out.AddNumber(p);
      any = true;
    };
    if (!fromKnown) {
      add(0);
      if (to.bold) add(1);
      if (to.dim) add(2);
    } else if ((from.bold && !to.bold) || (from.dim && !to.dim)) {
      add(22);
      if (to.bold) add(1);
      if (to.dim) add(2);
    } else {
      if (to.bold && !from.bold) add(1);
      if (to.dim && !from.dim) add(2);
    }
    if (colors && to.foreground >= 0 && (!fromKnown || from.foreground != to.foreground)) {
      add(to.foreground < 8 ? 30 + to.foreground : 90 + to.foreground - 8);
    }
    if (colors && !fromKnown) add(40);
    if (any) out.Add("m");
    return out;
  }
  // Any other terminal: its own sequences, from a reset where something goes.
  Pen now = from;
  if (!fromKnown || (from.bold && !to.bold) || (from.dim && !to.dim)) {
    out.Add(caps.sgr0);
    if (colors) out.Add(x.Get(Cap::kSetab, 0));
    now = Pen{};
    now.foreground = -2;  // whatever sgr0 leaves
  }
  if (to.bold && !now.bold) out.Add(caps.bold);
  if (to.dim && !now.dim) out.Add(caps.dim);
  if (colors && to.foreground >= 0 && now.foreground != to.foreground) {
    out.Add(x.Get(Cap::kSetaf, to.foreground));
  }
  return out;
}

// Appends a glyph's bytes: UTF-8, or the byte itself in the line-drawing set or the ASCII look.
void AppendGlyph(std::string& out, const Look& look, const TerminalCapabilities& caps) {
  const char32_t c = look.glyph;
  if (look.lineDrawing || caps.glyphs == GlyphSet::kAscii || c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  AppendUtf8(out, c);
}

int BaseOf(int pcColor) {
  return TerminalColorFor(pcColor).base;
}

bool EraseLeavesBlack(const TerminalCapabilities& caps) {
  return caps.backColorErase || caps.colors == TerminalColors::kNone;
}

}  // namespace

std::string CursorMove(int fromRow, int fromColumn, int toRow, int toColumn,
                       const TerminalCapabilities& caps) {
  Cap x(caps);
  return std::string(MoveIn(fromRow, fromColumn, toRow, toColumn, caps, x).View());
}

std::string PenChange(const Pen& from, bool fromKnown, const Pen& to,
                      const TerminalCapabilities& caps) {
  Cap x(caps);
  return std::string(PenChangeIn(from, fromKnown, to, caps, x).View());
}

std::string GlyphBytes(const Look& look, const TerminalCapabilities& caps) {
  std::string out;
  AppendGlyph(out, look, caps);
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

// Where the cursor is and what it writes with, while one row is composed.
struct FrameComposer::Writer {
  int row = -1;
  int column = -1;
  Pen pen;
  bool penKnown = false;
  int lineDrawingOn = -1;
  int moves = 0;
};

namespace {

// Writes one cell at the cursor, which stands on it.
template <typename W>
void Put(W& w, std::string& out, const Look& look, const TerminalCapabilities& caps,
         int windowColumns, Cap& x) {
  if (!look.Blank() && (!w.penKnown || w.pen != look.pen)) {
    out += PenChangeIn(w.pen, w.penKnown, look.pen, caps, x).View();
    w.pen = look.pen;
    w.penKnown = true;
    if (!caps.ansiAttributes) w.lineDrawingOn = -1;
  }
  // A blank too goes out in the plain set: in the line-drawing set it would
  // look the same, but a terminal keeps it as a line-drawing cell.
  const int wanted = look.lineDrawing ? 1 : 0;
  if (caps.glyphs == GlyphSet::kAscii && w.lineDrawingOn != wanted) {
    out += wanted != 0 ? caps.smacs : caps.rmacs;
    w.lineDrawingOn = wanted;
  }
  AppendGlyph(out, look, caps);
  // Past the window's last column the cursor waits at the margin: where it
  // is then differs between terminals, so it is not known.
  if (++w.column >= windowColumns) w.column = -1;
}

}  // namespace

FrameComposer::FrameComposer(const TerminalCapabilities& caps)
    : caps_(caps), expanded_(caps_), looks_(256 * 16) {}

const Look& FrameComposer::LookOf(const Cell& cell) {
  Look& look = looks_[static_cast<std::size_t>(cell.code) * 16 + (cell.color & 15)];
  if (!look.known) look = LookFor(cell, caps_);
  return look;
}

std::string_view FrameComposer::Move(int fromRow, int fromColumn, int toRow, int toColumn) {
  move_ = MoveIn(fromRow, fromColumn, toRow, toColumn, caps_, expanded_).View();
  return move_;
}

// Writes the changed cells of one row up to grid column `to` (from 0).
void FrameComposer::WriteChanged(Writer& w, std::string& out, const TerminalPicture& picture,
                                 int row, int to) {
  const int windowRow = picture.top + row;
  const bool erase = EraseLeavesBlack(caps_) && !caps_.ech.empty();
  for (int c = 0; c < to; ++c) {
    if (!changed_[static_cast<std::size_t>(c)]) continue;
    const int windowColumn = picture.left + c;
    Piece move = Piece::Empty();
    if (w.row != windowRow || w.column != windowColumn) {
      move = MoveIn(w.row, w.column, windowRow, windowColumn, caps_, expanded_);
      // Writing the unchanged cells between again may be shorter than moving over them.
      bool gapFits = w.row == windowRow && w.column >= picture.left && w.column < windowColumn;
      std::size_t gap = 0;
      for (int g = w.column - picture.left; gapFits && g < c; ++g) {
        // A cell erased a moment ago on this row shows its new blank.
        const Look& cell = changed_[static_cast<std::size_t>(g)]
                               ? want_[static_cast<std::size_t>(g)]
                               : picture.At(row, g);
        const bool sameSet =
            caps_.glyphs == GlyphSet::kUnicode || (cell.lineDrawing ? 1 : 0) == w.lineDrawingOn;
        gapFits = cell.known && sameSet && (cell.Blank() || (w.penKnown && cell.pen == w.pen));
        if (gapFits) {
          const std::size_t before = out.size();
          AppendGlyph(out, cell, caps_);
          gap += out.size() - before;
        }
        if (gap >= move.Size()) gapFits = false;
      }
      if (gapFits) {
        w.column = windowColumn;
      } else {
        out.resize(out.size() - gap);
        out += move.View();
        ++w.moves;
        w.row = windowRow;
        w.column = windowColumn;
      }
    }
    // A run of changed blanks erased where that is shorter than writing them
    // (and moving on past them, where more follows on the row).
    const Look& look = want_[static_cast<std::size_t>(c)];
    if (erase && look.Blank()) {
      int end = c;
      while (end < to && changed_[static_cast<std::size_t>(end)] &&
             want_[static_cast<std::size_t>(end)].Blank()) {
        ++end;
      }
      const int count = end - c;
      const std::string_view ech = count > 4 ? expanded_.Get(Cap::kEch, count) : std::string_view();
      if (!ech.empty() && ech.size() < static_cast<std::size_t>(count)) {
        int next = end;
        while (next < to && !changed_[static_cast<std::size_t>(next)]) ++next;
        std::size_t erased = ech.size();
        std::size_t written = static_cast<std::size_t>(count);
        if (caps_.glyphs == GlyphSet::kAscii && w.lineDrawingOn != 0) written += caps_.rmacs.size();
        if (next < to) {
          erased +=
              MoveIn(windowRow, windowColumn, windowRow, picture.left + next, caps_, expanded_)
                  .Size();
          written += MoveIn(windowRow, picture.left + end, windowRow, picture.left + next, caps_,
                            expanded_)
                         .Size();
        }
        if (erased < written) {
          out += expanded_.Get(Cap::kEch, count);
          c = end - 1;
          continue;
        }
      }
    }
    Put(w, out, look, caps_, picture.windowColumns, expanded_);
  }
}

int FrameComposer::ComposeRows(TerminalPicture& picture, const TextScreen& frame, std::string& out,
                               int& changedCells) {
  Writer w;
  w.row = picture.cursorRow;
  w.column = picture.cursorColumn;
  w.lineDrawingOn = picture.lineDrawingOn;
  w.pen = picture.pen;
  w.penKnown = true;
  const bool erase = EraseLeavesBlack(caps_) && !caps_.el.empty();
  changedCells = 0;

  for (int row = 0; row < picture.shownRows; ++row) {
    const std::uint64_t mark = frame.RowMark(row + 1);
    if (picture.rowMarks[static_cast<std::size_t>(row)] == mark) continue;
    picture.rowMarks[static_cast<std::size_t>(row)] = mark;
    bool any = false;
    for (int c = 0; c < kScreenColumns; ++c) {
      const Look& look = LookOf(frame.At(row + 1, c + 1));
      want_[static_cast<std::size_t>(c)] = look;
      const bool lastCell = caps_.lastCellScrolls && picture.top + row == picture.windowRows - 1 &&
                            picture.left + c == picture.windowColumns - 1;
      const bool changed = !lastCell && !picture.At(row, c).SameAs(look);
      changed_[static_cast<std::size_t>(c)] = changed;
      changedCells += changed ? 1 : 0;
      any = any || changed;
    }
    if (!any) continue;

    int tail = kScreenColumns;  // the blanks at the row's end start here
    while (tail > 0 && want_[static_cast<std::size_t>(tail - 1)].Blank()) --tail;
    const bool tailChanged =
        std::any_of(changed_.begin() + tail, changed_.end(), [](bool c) { return c; });

    Writer plain = w;
    plainRow_.clear();
    WriteChanged(plain, plainRow_, picture, row, kScreenColumns);
    bool useErase = false;
    Writer erased = w;
    if (erase && tailChanged) {
      erasedRow_.clear();
      WriteChanged(erased, erasedRow_, picture, row, tail);
      const int windowColumn = picture.left + tail;
      const Piece move =
          MoveIn(erased.row, erased.column, picture.top + row, windowColumn, caps_, expanded_);
      if (move.Size() > 0) ++erased.moves;
      erasedRow_ += move.View();
      erasedRow_ += caps_.el;
      erased.row = picture.top + row;
      erased.column = windowColumn;
      useErase = erasedRow_.size() < plainRow_.size();
    }
    w = useErase ? erased : plain;
    out += useErase ? erasedRow_ : plainRow_;
    for (int c = 0; c < kScreenColumns; ++c) {
      if (changed_[static_cast<std::size_t>(c)])
        picture.At(row, c) = want_[static_cast<std::size_t>(c)];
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
  return w.moves;
}

std::string_view FrameComposer::Compose(TerminalPicture& picture, const TextScreen& frame) {
  out_.clear();
  if (!picture.penKnown) out_ += ResetPen(picture, caps_);
  // A frame that changes much of the grid may cost fewer bytes after a clear:
  // it is weighed against the frame as it would be, from the same picture.
  // (Tried only where a third of the rows or more changed; a clear that
  // pays must replace much of the screen.)
  int changedRows = 0;
  for (int row = 0; row < picture.shownRows; ++row) {
    changedRows +=
        picture.rowMarks[static_cast<std::size_t>(row)] != frame.RowMark(row + 1) ? 1 : 0;
  }
  const bool mayClear =
      EraseLeavesBlack(caps_) && !caps_.clear.empty() && changedRows * 3 >= kScreenRows;
  if (mayClear) cleared_ = picture;
  const std::size_t reset = out_.size();
  int changedCells = 0;
  moves_ = ComposeRows(picture, frame, out_, changedCells);
  if (mayClear && changedCells > kScreenColumns * 2 &&
      out_.size() - reset > caps_.clear.size() + static_cast<std::size_t>(kScreenColumns)) {
    for (Look& cell : cleared_.cells) cell = Look{U' ', false, cleared_.pen, true};
    // The blanks between a row's glyphs are still written, in the pen of the
    // glyphs around them, as without the clear: only the blank rows and the
    // blanks at a row's ends are left to it.
    for (int row = 0; row < cleared_.shownRows; ++row) {
      int first = kScreenColumns;
      int last = -1;
      for (int c = 0; c < kScreenColumns; ++c) {
        if (LookOf(frame.At(row + 1, c + 1)).Blank()) continue;
        first = std::min(first, c);
        last = c;
      }
      for (int c = first + 1; c < last; ++c) {
        if (LookOf(frame.At(row + 1, c + 1)).Blank()) cleared_.At(row, c) = Look{};
      }
    }
    cleared_.rowMarks = {};
    cleared_.cursorRow = 0;
    cleared_.cursorColumn = 0;
    clearedOut_.assign(caps_.clear);
    int unused = 0;
    const int moves = ComposeRows(cleared_, frame, clearedOut_, unused);
    if (clearedOut_.size() < out_.size() - reset) {
      out_.resize(reset);
      out_ += clearedOut_;
      picture = cleared_;
      moves_ = moves + 1;
    }
  }
  return out_;
}

std::string ComposeFrame(TerminalPicture& picture, const TextScreen& frame,
                         const TerminalCapabilities& caps) {
  FrameComposer composer(caps);
  return std::string(composer.Compose(picture, frame));
}
