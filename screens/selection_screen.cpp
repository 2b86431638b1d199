#include "screens/selection_screen.h"

#include <string>

#include "stage/beats.h"

namespace {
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
  SetCursor(con, 10, nameColumn);
  PrintLine(con, Blanks(15));
  SetCursor(con, 10, nameColumn);
  PrintLine(con, fighter.name);
  SetCursor(con, 11, nameColumn);
  PrintLine(con, Blanks(15));
  SetCursor(con, 11, nameColumn);
  PrintNumberLine(con, fighter.life);
  SetCursor(con, 12, nameColumn + 1);
  PrintLine(con, Blanks(14));
  SetCursor(con, 12, nameColumn + 1);
  PrintNumberLine(con, fighter.speed);
  SetCursor(con, 13, nameColumn + 2);
  PrintLine(con, Blanks(13));
  SetCursor(con, 13, nameColumn + 2);
  PrintNumberLine(con, fighter.damage);
}

void Shadow(Console& con, int column, int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row) {
    SetCursor(con, row, column);
    PrintLine(con, "░"_cp);
  }
}

void ShadowRow(Console& con, int row, int column, int count) {
  SetCursor(con, row, column);
  PrintLine(con, RepeatCode("░"_cp, count));
}
}  // namespace

void DrawSelectionScreen(Console& con, const Fighter& left, const Fighter& right, float leftWins,
                         float rightWins) {
  SetCursor(con, 1, 1);
  SetColor(con, 1);
  for (int row = 1; row <= 23; ++row) PrintLine(con, RepeatCode("▓"_cp, 80));

  // The game's name sits in the middle of the title box's 32 inner columns:
  // 21 characters, 5 blanks before and 6 after.
  SetColor(con, 11);
  SetCursor(con, 2, 24);
  PrintLine(con, "╔════════════════════════════════╗"_cp);
  SetCursor(con, 3, 24);
  PrintLine(con, "║                                ║"_cp);
  SetCursor(con, 4, 24);
  PrintLine(con, "║     B R A W L O M A T I C      ║"_cp);
  SetCursor(con, 5, 24);
  PrintLine(con, "║                                ║"_cp);
  SetCursor(con, 6, 24);
  PrintLine(con, "╚════════════════════════════════╝"_cp);

  SetColor(con, 11);
  for (const int column : {3, 60}) {
    SetCursor(con, 2, column);
    PrintLine(con, "╔═════════════════╗"_cp);
    SetCursor(con, 3, column);
    PrintLine(con, "║Wins:            ║"_cp);
    SetCursor(con, 4, column);
    PrintLine(con, "╚═════════════════╝"_cp);
  }

  for (const int column : {3, 57}) {
    SetCursor(con, 9, column);
    PrintLine(con, "╔════════════════════╗"_cp);
    for (int row = 10; row <= 13; ++row) {
      SetCursor(con, row, column);
      PrintLine(con, "║                    ║"_cp);
    }
    SetCursor(con, 14, column);
    PrintLine(con, "╚════════════════════╝"_cp);
  }

  SetColor(con, 1);
  Shadow(con, 79, 10, 14);  // right stats box
  ShadowRow(con, 15, 58, 22);
  Shadow(con, 25, 10, 14);  // left stats box
  ShadowRow(con, 15, 4, 22);
  Shadow(con, 58, 3, 6);  // title box
  ShadowRow(con, 7, 25, 34);
  Shadow(con, 22, 3, 4);  // left wins box
  ShadowRow(con, 5, 4, 19);
  Shadow(con, 79, 3, 4);  // right wins box
  ShadowRow(con, 5, 61, 19);

  SetColor(con, 11);
  DrawStatsValues(con, left, 4);
  DrawStatsValues(con, right, 58);

  SetColor(con, 11);
  SetCursor(con, 3, 9);
  PrintNumberLine(con, leftWins);
  SetCursor(con, 3, 66);
  PrintNumberLine(con, rightWins);
}

void DrawLeftPreview(Console& con, const Fighter& left) {
  DrawPreview(con, left, 9);
}

void DrawRightPreview(Console& con, const Fighter& right) {
  DrawPreview(con, right, 63);
}
