/*
 * Draws both fighters' poses as code page 437 text at fixed screen cells. An attack pose only
 * overwrites cells, so the standing pose must already be there.
 */
#include "stage/fighter_poses.h"

#include "stage/beats.h"

void DrawLeftStandingPose(Console& con, int leftColor) {
  SetColor(con, leftColor);
  PrintAt(con, 12, 30, "☺╟"_cp);
  PrintAt(con, 13, 29, "-|┘"_cp);
  PrintAt(con, 14, 29, "/ \\"_cp);
}

void DrawRightStandingPose(Console& con, int rightColor) {
  SetColor(con, rightColor);
  PrintAt(con, 12, 49, "╢☺"_cp);
  PrintAt(con, 13, 49, "└|-"_cp);
  PrintAt(con, 14, 49, "/ \\"_cp);
}

void DrawLeftAttackPose(Console& con, int leftColor) {
  SetColor(con, leftColor);
  // Wipes the arm at column 31; the head at 30 stays.
  PrintAt(con, 12, 31, " "_cp);
  PrintAt(con, 13, 31, "─╤"_cp);
}

void DrawRightAttackPose(Console& con, int rightColor) {
  SetColor(con, rightColor);
  PrintAt(con, 12, 49, " "_cp);
  PrintAt(con, 13, 48, "╤-"_cp);
}
