/*
 * Paints the knockout picture in layers on a Console, where later writes cover earlier ones: the
 * ground, both standing fighters, the winner's attack pose, then the optional label.
 */
#include "support/match_screens.h"

#include "console/cp437.h"
#include "stage/beats.h"
#include "stage/fighter_poses.h"

namespace {
constexpr int kGreen = 2;
}  // namespace

void DrawDeadLabel(Console& con, Winner winner, int leftColor, int rightColor) {
  if (winner == Winner::kRight) {
    SetColor(con, leftColor);
    PrintAt(con, 23, 1, "LIFE"_cp);
    SetColor(con, kGreen);
    // The leading blank clears column 5 and puts DEAD in columns 6 to 9; on the right side column
    // 44 keeps whatever it held.
    PrintAt(con, 23, 5, " DEAD"_cp);
  } else {
    SetColor(con, rightColor);
    PrintAt(con, 23, 40, "LIFE"_cp);
    SetColor(con, kGreen);
    PrintAt(con, 23, 45, "DEAD"_cp);
  }
}

void DrawScreenAfterWinningHit(Console& con, Winner winner, int leftColor, int rightColor,
                               DeadLabel label) {
  SetColor(con, kGreen);
  SetCursor(con, 15, 1);
  PrintLine(con, RepeatCode("░"_cp, 80));
  PrintLine(con, RepeatCode("▒"_cp, 80));
  for (int row = 17; row <= 20; ++row) PrintLine(con, RepeatCode("▓"_cp, 80));
  DrawLeftStandingPose(con, leftColor);
  DrawRightStandingPose(con, rightColor);
  if (winner == Winner::kRight) {
    DrawRightAttackPose(con, rightColor);
  } else {
    DrawLeftAttackPose(con, leftColor);
  }
  if (label == DeadLabel::kWith) DrawDeadLabel(con, winner, leftColor, rightColor);
}
