#include "finishers/signature_finishers.h"

void GuskFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
void GuskFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
