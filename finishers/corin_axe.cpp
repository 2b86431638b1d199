#include "finishers/signature_finishers.h"

void CorinFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
void CorinFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
