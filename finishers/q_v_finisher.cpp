#include "finishers/signature_finishers.h"

void QVFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
void QVFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
