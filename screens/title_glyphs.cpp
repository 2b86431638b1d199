/*
 * Draws the title's large glyphs from run-length tables and its mark from separately positioned
 * writes. A glyph is printed as consecutive full lines from the top of the screen, leading blanks
 * included, so the glyphs must be drawn from right to left: drawing glyph 3 after glyph 4 would
 * wipe glyph 4 out. The mark goes on last, since a later glyph would cut into it. Colour is left
 * to the caller.
 */
#include "screens/title_glyphs.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "stage/beats.h"

namespace {

// Rows firstRow-lastRow of a glyph: each row is `blanks` blanks, then `text`.
struct GlyphRows {
  // The two row numbers set only how many lines are printed, not where. A table must therefore
  // start at row 1 and continue without gaps or overlaps, or all later rows shift.
  int firstRow;
  int lastRow;
  int blanks;
  std::string_view text;
};

constexpr std::array kGlyph1 = {
    GlyphRows{1, 4, 61, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},   GlyphRows{5, 8, 61, "░▒▓▓▓▓▒░"_cp},
    GlyphRows{9, 12, 61, "░▒▓▓▓▓▓▓▓▓▒░"_cp},         GlyphRows{13, 18, 61, "░▒▓▓▓▓▒░"_cp},
    GlyphRows{19, 22, 61, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
};

// The stem has 47 blanks against the bar's 42, so it starts five columns further in.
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

// No blanks are needed here: the glyph fills columns 1-19, and glyph 3 begins in column 20 after
// its 19 blanks. The range 8-10 prints three lines, which land on those rows because 1-7 printed
// seven before them.
constexpr std::array kGlyph4 = {
    GlyphRows{1, 7, 0, "░▒▓▓▓▒░     ░▒▓▓▓▒░"_cp},
    GlyphRows{8, 10, 0, "░▒▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    GlyphRows{11, 22, 0, "░▒▓▓▓▒░     ░▒▓▓▓▒░"_cp},
};

// Two strokes on rows 5-10 that meet on row 11, and the tail down to row 20.
constexpr std::array kMark = {
    Write{5, 28, "░▒░"_cp},
    Write{5, 53, "░▒▒░"_cp},
    Write{6, 27, "░▒▓▒░"_cp},
    Write{6, 51, "░▒▓▒░"_cp},
    Write{7, 27, "░▒▓▓▒░"_cp},
    Write{7, 48, "░▒▓▓▓▒░"_cp},
    Write{8, 28, "░▒▓▓▓▒░"_cp},
    Write{8, 45, "░▒▓▓▓▓▒░"_cp},
    Write{9, 30, "░▒▓▓▓▒░"_cp},
    Write{9, 43, "░▒▓▓▓▓▒░"_cp},
    Write{10, 31, "░▒▓▓▓▓▒░"_cp},
    Write{10, 41, "░▒▓▓▓▓▒░"_cp},
    Write{11, 33, "░▒▓▓▓▓▓▓▓▓▓▓▒░"_cp},
    Write{12, 34, "░▒▓▓▓▓▓▓▓▒░"_cp},
    Write{13, 35, "░▒▓▓▓▓▓▒░"_cp},
    Write{14, 34, "░▒▓▓▓▓▒░"_cp},
    Write{15, 33, "░▒▓▓▓▓▒░"_cp},
    Write{16, 32, "░▒▓▓▓▓▒░"_cp},
    Write{17, 31, "░▒▓▓▓▒░"_cp},
    Write{18, 30, "░▒▓▓▒░"_cp},
    Write{19, 29, "░▒▓▒░"_cp},
    Write{20, 30, "░▒░"_cp},
};

// Any number other than 1, 2 or 3 selects glyph 4. The returned span stays valid because the
// tables have static storage.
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
    const std::string line = std::string(Blanks(rows.blanks)) + std::string(rows.text);
    for (int row = rows.firstRow; row <= rows.lastRow; ++row) PrintLine(con, line);
  }
}

// Each piece is placed on its own with no leading blanks, so the glyph cells between the two
// strokes stay visible.
void DrawTitleMark(Console& con) {
  for (const Write& write : kMark) {
    PrintAt(con, write.row, write.column, write.text);
  }
}
