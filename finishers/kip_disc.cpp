/*
 * Both finishers return at once, leaving the console untouched and adding no delay.
 */
#include "finishers/signature_finishers.h"

// The void casts only keep unused-parameter warnings quiet.
void KipFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
void KipFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep) {
  (void)con, (void)leftColor, (void)rightColor, (void)koPause, (void)koStep;
}
