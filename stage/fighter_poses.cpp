#include "stage/fighter_poses.h"

void DrawLeftStandingPose(Console& con, int leftColor) {
  SetColor(con, leftColor);
  SetCursor(con, 12, 30);
  PrintText(con, "☺╟"_cp);
  SetCursor(con, 13, 29);
  PrintText(con, "-|┘"_cp);
  SetCursor(con, 14, 29);
  PrintText(con, "/ \\"_cp);
}

void DrawRightStandingPose(Console& con, int rightColor) {
  SetColor(con, rightColor);
  SetCursor(con, 12, 49);
  PrintText(con, "╢☺"_cp);
  SetCursor(con, 13, 49);
  PrintText(con, "└|-"_cp);
  SetCursor(con, 14, 49);
  PrintText(con, "/ \\"_cp);
}

void DrawLeftAttackPose(Console& con, int leftColor) {
  SetColor(con, leftColor);
  SetCursor(con, 12, 31);
  PrintText(con, " "_cp);
  SetCursor(con, 13, 31);
  PrintText(con, "─╤"_cp);
}

void DrawRightAttackPose(Console& con, int rightColor) {
  SetColor(con, rightColor);
  SetCursor(con, 12, 49);
  PrintText(con, " "_cp);
  SetCursor(con, 13, 48);
  PrintText(con, "╤-"_cp);
}
