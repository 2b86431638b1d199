/*
 * Draws the selection screen in full, or rewrites just one fighter's four values.
 * DrawSelectionScreen has to come first, because the previews draw neither boxes nor labels and
 * set no colour of their own. The columns in both paths must agree, so that a new value lands
 * where the old one stood.
 */
#include "screens/selection_screen.h"

#include <string>
#include <string_view>

#include "console/blue_screen.h"
#include "stage/beats.h"
#include "stage/text_room.h"

namespace {
// Each value follows its label, so its column depends on the label's length: from column 4,
// "Name:" puts it at 9, "Speed:" at 10 and "Damage:" at 11.
void DrawStatsValues(Console& con, const Fighter& fighter, int labelColumn) {
  PrintAt(con, 10, labelColumn, "Name:"_cp);
  PrintLine(con, fighter.name);
  PrintAt(con, 11, labelColumn, "Life:"_cp);
  PrintNumberLine(con, fighter.life);
  PrintAt(con, 12, labelColumn, "Speed:"_cp);
  PrintNumberLine(con, fighter.speed);
  PrintAt(con, 13, labelColumn, "Damage:"_cp);
  PrintNumberLine(con, fighter.damage);
}

// Each value is blanked up to the last column inside its box first, so a
// shorter value leaves nothing of the one before.
void DrawPreview(Console& con, const Fighter& fighter, int nameColumn) {
  // The cursor is set again after the blanks, since printing them moves it.
  SetCursor(con, 10, nameColumn);
  PrintLine(con, Blanks(kNameBox));
  SetCursor(con, 10, nameColumn);
  PrintLine(con, fighter.name);
  SetCursor(con, 11, nameColumn);
  PrintLine(con, Blanks(15));
  SetCursor(con, 11, nameColumn);
  PrintNumberLine(con, fighter.life);
  SetCursor(con, 12, nameColumn + 1);
  // One column further in means one blank fewer: 10 + 14 and 9 + 15 both stop before column 24,
  // the left box's border.
  PrintLine(con, Blanks(14));
  SetCursor(con, 12, nameColumn + 1);
  PrintNumberLine(con, fighter.speed);
  SetCursor(con, 13, nameColumn + 2);
  PrintLine(con, Blanks(13));
  SetCursor(con, 13, nameColumn + 2);
  PrintNumberLine(con, fighter.damage);
}

// The title box: the game's name sits in the middle of its 32 inner columns,
// 21 characters, 5 blanks before and 6 after.
constexpr std::string_view kTitleBox[] = {
    "╔════════════════════════════════╗"_cp, "║                                ║"_cp,
    "║     B R A W L O M A T I C      ║"_cp, "║                                ║"_cp,
    "╚════════════════════════════════╝"_cp,
};
constexpr std::string_view kWinsBox[] = {
    "╔═════════════════╗"_cp,
    "║Wins:            ║"_cp,
    "╚═════════════════╝"_cp,
};
constexpr std::string_view kStatsBox[] = {
    "╔════════════════════╗"_cp, "║                    ║"_cp, "║                    ║"_cp,
    "║                    ║"_cp, "║                    ║"_cp, "╚════════════════════╝"_cp,
};
}  // namespace

// Boxes go first, as they would cover the values.
void DrawSelectionScreen(Console& con, const Fighter& left, const Fighter& right, float leftWins,
                         float rightWins) {
  DrawBlueBackground(con);
  DrawShadowedBox(con, 2, 24, kTitleBox);
  DrawShadowedBox(con, 2, 3, kWinsBox);
  DrawShadowedBox(con, 2, 60, kWinsBox);
  DrawShadowedBox(con, 9, 3, kStatsBox);
  DrawShadowedBox(con, 9, 57, kStatsBox);

  SetColor(con, 11);
  DrawStatsValues(con, left, 4);
  DrawStatsValues(con, right, 58);

  SetColor(con, 11);
  // "Wins:" fills columns 4 to 8 of the left box, so its number starts at 9; the right box's
  // starts at 66.
  SetCursor(con, 3, 9);
  PrintNumberLine(con, leftWins);
  SetCursor(con, 3, 66);
  PrintNumberLine(con, rightWins);
}

void DrawLeftPreview(Console& con, const Fighter& left) {
  // Label column 4 plus the 5 characters of "Name:"; on the right, 58 + 5 = 63.
  DrawPreview(con, left, 9);
}

void DrawRightPreview(Console& con, const Fighter& right) {
  DrawPreview(con, right, 63);
}
