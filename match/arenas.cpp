/*
 * Paints one backdrop at the left or right edge of the sky. Each picture is a constant table of
 * rows, each with a screen row, a colour and 20 cells of text, and one shared loop prints a table
 * from a fixed column. The five public functions only pair a table with its side. A compile-time
 * check guards the widths, and the colour of the last row printed stays current afterwards.
 */
#include "match/arenas.h"

#include <cstddef>
#include <span>
#include <string_view>

#include "stage/beats.h"

namespace {

// Columns count from 1: a 20-cell row covers 1 to 20 from here and 61 to 80 at the right, leaving
// 21 to 60 free.
constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 61;

struct BackdropRow {
  int row;
  int color;
  std::string_view text;
};

// Every backdrop row is 20 cells wide, so each fills its side of the sky exactly.
template <std::size_t N>
constexpr bool AllRowsFullWidth(const BackdropRow (&rows)[N]) {
  // The size counts bytes, so a row can pass only because _cp turns each block character into a
  // single one.
  for (const BackdropRow& r : rows) {
    if (r.text.size() != 20) return false;
  }
  return true;
}

// Screen rows missing from a table are left as they were, while blanks inside a row are printed
// and overwrite what was there.
void DrawBackdrop(Console& con, int column, std::span<const BackdropRow> rows) {
  for (const BackdropRow& r : rows) {
    SetColor(con, r.color);
    PrintAt(con, r.row, column, r.text);
  }
}

constexpr BackdropRow kGallery[] = {
    {1, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},  {2, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},
    {3, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},  {4, 8, "▓▓▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▓▓"_cp},
    {5, 8, "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓"_cp},  {6, 8, "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓"_cp},
    {7, 8, "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓"_cp},  {8, 8, "▓▓▓▓▓▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓"_cp},
    {9, 8, "▓▓▓▒▒▓▓▓▓▒▒▓▓▓▓▓▓▓▓▓"_cp},  {10, 8, "▓▓▓▒▒▓▓▓▓▒▒oe's▓▓▓▓▓"_cp},
    {11, 8, "▓▓▓▓▒▒▒▒▒▒▓▓Art▓▓▓▓▓"_cp}, {12, 8, "▓▓▓▓▓▓▓▓▓▓▓Gallery▓▓"_cp},
    {13, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp}, {14, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},
};

// The crown in green, the trunk in brown; rows 1-3 stay empty.
constexpr BackdropRow kLeafyTree[] = {
    {4, 2, "      ▓▓▓▓▓▓▓▓      "_cp},  {5, 2, "   ▓▓▓▓▓▓▓▓▓▓▓▓▓▓   "_cp},
    {6, 2, " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ "_cp},  {7, 2, " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ "_cp},
    {8, 2, "   ▓▓▓▓▓▓▓▓▓▓▓▓▓▓   "_cp},  {9, 2, "      ▓▓▓▓▓▓▓▓      "_cp},
    {10, 6, "         ▓▓         "_cp}, {11, 6, "         ▓▓         "_cp},
    {12, 6, "         ▓▓         "_cp}, {13, 6, "         ▓▓         "_cp},
    {14, 6, "         ▓▓         "_cp},
};

// Rows 1-6 stay empty.
constexpr BackdropRow kPineTree[] = {
    {7, 2, "         ▓▓         "_cp},  {8, 2, "        ▓▓▓▓        "_cp},
    {9, 2, "      ▓▓▓▓▓▓▓▓      "_cp},  {10, 2, "    ▓▓▓▓▓▓▓▓▓▓▓▓    "_cp},
    {11, 2, "   ▓▓▓▓▓▓▓▓▓▓▓▓▓▓   "_cp}, {12, 2, "  ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓  "_cp},
    {13, 6, "         ▓▓         "_cp}, {14, 6, "         ▓▓         "_cp},
};

// Rows 1-4 stay empty.
constexpr BackdropRow kCastle[] = {
    {5, 7, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓"_cp},  {6, 7, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},
    {7, 7, " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ "_cp},  {8, 7, " ▓▓▓White▓Castle▓▓▓ "_cp},
    {9, 7, " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ "_cp},  {10, 7, " ▓▓O▓▓O▓▓O▓▓O▓▓O▓▓▓ "_cp},
    {11, 7, " ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓ "_cp}, {12, 7, " ▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓ "_cp},
    {13, 7, " ▓▓  ▓▓▓    ▓▓▓  ▓▓ "_cp}, {14, 7, " ▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓ "_cp},
};

// The gaps are part of the picture: the one on rows 12-14 is four blanks after eight blocks, so at
// the right edge it lands in columns 69-72.
constexpr BackdropRow kTowerBlock[] = {
    {1, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},  {2, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},
    {3, 8, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓"_cp},  {4, 8, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓"_cp},
    {5, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},  {6, 8, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓"_cp},
    {7, 8, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓"_cp},  {8, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp},
    {9, 8, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓"_cp},  {10, 8, "▓▓▓  ▓▓▓▓  ▓▓▓▓  ▓▓▓"_cp},
    {11, 8, "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp}, {12, 8, "▓▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓▓"_cp},
    {13, 8, "▓▓▓  ▓▓▓    ▓▓▓  ▓▓▓"_cp}, {14, 8, "▓▓▓▓▓▓▓▓    ▓▓▓▓▓▓▓▓"_cp},
};

// A new table is checked only once it is named here; a row of 19 or 21 cells then stops the build.
static_assert(AllRowsFullWidth(kGallery) && AllRowsFullWidth(kLeafyTree) &&
              AllRowsFullWidth(kPineTree) && AllRowsFullWidth(kCastle) &&
              AllRowsFullWidth(kTowerBlock));

}  // namespace

void DrawGallery(Console& con) {
  DrawBackdrop(con, kLeftColumn, kGallery);
}
void DrawLeafyTree(Console& con) {
  DrawBackdrop(con, kLeftColumn, kLeafyTree);
}
void DrawPineTree(Console& con) {
  DrawBackdrop(con, kRightColumn, kPineTree);
}
void DrawCastle(Console& con) {
  DrawBackdrop(con, kRightColumn, kCastle);
}
void DrawTowerBlock(Console& con) {
  DrawBackdrop(con, kRightColumn, kTowerBlock);
}
