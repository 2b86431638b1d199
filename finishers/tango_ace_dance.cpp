#include "finishers/signature_finishers.h"

void TangoAceFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
void TangoAceFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
