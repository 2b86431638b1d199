// Gusk's flex: one beat in place, both arms up and the body a solid block.
#include "finishers/signature_finishers.h"
#include "stage/beats.h"

namespace {
// The flexing figure, its left arm in `column`.
void PlayFlex(Console& con, int column, float koStep) {
  PlayBeat(con, {{12, column, "\\☺/"_cp}, {13, column, " ▓ "_cp}, {14, column, "/ \\"_cp}}, koStep);
}
}  // namespace

void GuskFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)leftColor, (void)koPause;
  SetColor(con, rightColor);
  PlayFlex(con, 49, koStep);
}

void GuskFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)rightColor, (void)koPause;
  SetColor(con, leftColor);
  PlayFlex(con, 29, koStep);
}
