#include "support/match_screens.h"

#include "console/cp437.h"
#include "stage/fighter_poses.h"

namespace {
constexpr int kGreen = 2;
}  // namespace

void WriteAt(Console& con, int row, int column, std::string_view text, int color) {
  SetColor(con, color);
  SetCursor(con, row, column);
  PrintText(con, text);
}

void DrawDeadLabel(Console& con, Winner winner, int leftColor, int rightColor) {
  if (winner == Winner::kRight) {
    WriteAt(con, 23, 1, "LIFE"_cp, leftColor);
    WriteAt(con, 23, 5, " DEAD"_cp, kGreen);
  } else {
    WriteAt(con, 23, 40, "LIFE"_cp, rightColor);
    WriteAt(con, 23, 45, "DEAD"_cp, kGreen);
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
