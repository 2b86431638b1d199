#include "screens/title_glyphs.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace {

// Rows firstRow-lastRow of a glyph: each row is `blanks` blanks, then `text`.
struct GlyphRows {
  int firstRow;
  int lastRow;
  int blanks;
  std::string_view text;
};

// One write of the mark: `text` from (row, column), with no blanks before it.
struct MarkWrite {
  int row;
  int column;
  std::string_view text;
};

constexpr std::array kGlyph1 = {
    GlyphRows{1, 4, 61, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},   GlyphRows{5, 8, 61, "░▒▓▓▓▓▒░"_cp},
    GlyphRows{9, 12, 61, "░▒▓▓▓▓▓▓▓▓▒░"_cp},         GlyphRows{13, 18, 61, "░▒▓▓▓▓▒░"_cp},
    GlyphRows{19, 22, 61, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
};

constexpr std::array kGlyph2 = {
    GlyphRows{1, 4, 42, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{5, 22, 47, "░▒▓▓▓▓▓▒░"_cp},
};

constexpr std::array kGlyph3 = {
    GlyphRows{1, 1, 22, "░▒▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{2, 2, 20, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{3, 3, 19, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{4, 4, 19, "░▒▓▓▓▓▓▒░ ░▒▓▓▓▓▓▒░"_cp},
    GlyphRows{5, 18, 19, "░▒▓▓▓▒░     ░▒▓▓▓▒░"_cp},
    GlyphRows{19, 19, 19, "░▒▓▓▓▓▓▒░ ░▒▓▓▓▓▓▒░"_cp},
    GlyphRows{20, 20, 19, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{21, 21, 20, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{22, 22, 22, "░▒▓▓▓▓▓▓▓▓▓▒░"_cp},
};

constexpr std::array kGlyph4 = {
    GlyphRows{1, 7, 0, "░▒▓▓▓▒░     ░▒▓▓▓▒░"_cp},
    GlyphRows{8, 10, 0, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{11, 22, 0, "░▒▓▓▓▒░     ░▒▓▓▓▒░"_cp},
};

// Two strokes on rows 5-10 that meet on row 11, and the tail down to row 20.
constexpr std::array kMark = {
    MarkWrite{5, 28, "░▒░"_cp},
    MarkWrite{5, 53, "░▒▒░"_cp},
    MarkWrite{6, 27, "░▒▓▒░"_cp},
    MarkWrite{6, 51, "░▒▓▒░"_cp},
    MarkWrite{7, 27, "░▒▓▓▒░"_cp},
    MarkWrite{7, 48, "░▒▓▓▓▒░"_cp},
    MarkWrite{8, 28, "░▒▓▓▓▒░"_cp},
    MarkWrite{8, 45, "░▒▓▓▓▓▒░"_cp},
    MarkWrite{9, 30, "░▒▓▓▓▒░"_cp},
    MarkWrite{9, 43, "░▒▓▓▓▓▒░"_cp},
    MarkWrite{10, 31, "░▒▓▓▓▓▒░"_cp},
    MarkWrite{10, 41, "░▒▓▓▓▓▒░"_cp},
    MarkWrite{11, 33, "░▒▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    MarkWrite{12, 34, "░▒▓▓▓▓▓▓▓▒░"_cp},
    MarkWrite{13, 35, "░▒▓▓▓▓▓▒░"_cp},
    MarkWrite{14, 34, "░▒▓▓▓▓▒░"_cp},
    MarkWrite{15, 33, "░▒▓▓▓▓▒░"_cp},
    MarkWrite{16, 32, "░▒▓▓▓▓▒░"_cp},
    MarkWrite{17, 31, "░▒▓▓▓▒░"_cp},
    MarkWrite{18, 30, "░▒▓▓▒░"_cp},
    MarkWrite{19, 29, "░▒▓▒░"_cp},
    MarkWrite{20, 30, "░▒░"_cp},
};

std::span<const GlyphRows> TitleGlyph(int number) {
  switch (number) {
    case 1:
      return kGlyph1;
    case 2:
      return kGlyph2;
    case 3:
      return kGlyph3;
    default:
      return kGlyph4;
  }
}

}  // namespace

void DrawTitleGlyph(Console& con, int number) {
  SetCursor(con, 1, 1);
  for (const GlyphRows& rows : TitleGlyph(number)) {
    const std::string line = RepeatCode(" "_cp, rows.blanks) + std::string(rows.text);
    for (int row = rows.firstRow; row <= rows.lastRow; ++row) PrintLine(con, line);
  }
}

void DrawTitleMark(Console& con) {
  for (const MarkWrite& write : kMark) {
    SetCursor(con, write.row, write.column);
    PrintText(con, write.text);
  }
}
