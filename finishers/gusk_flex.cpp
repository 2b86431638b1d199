// Gusk's flex: one beat in place, both arms up and the body a solid block.
#include "console/delay.h"
#include "finishers/signature_finishers.h"

namespace {
void DrawFlex(Console& con, int column) {
  SetCursor(con, 12, column);
  PrintText(con, "\\☺/"_cp);
  SetCursor(con, 13, column);
  PrintText(con, " ▓ "_cp);
  SetCursor(con, 14, column);
  PrintText(con, "/ \\"_cp);
}
}  // namespace

void GuskFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)leftColor, (void)koPause;
  SetColor(con, rightColor);
  DrawFlex(con, 49);
  Delay(con, koStep);
}

void GuskFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)rightColor, (void)koPause;
  SetColor(con, leftColor);
  DrawFlex(con, 29);
  Delay(con, koStep);
}
