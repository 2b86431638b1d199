#include "finishers/default_finishers.h"

void DefaultFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                          float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
void DefaultFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
