#include "match/score_display.h"

void DrawScores(Console& con, float leftScore, float rightScore, int leftColor, int rightColor) {
  (void)con, (void)leftScore, (void)rightScore, (void)leftColor, (void)rightColor;
}
void DrawLifeBars(Console& con, float leftLife, float rightLife, int leftColor, int rightColor) {
  (void)con, (void)leftLife, (void)rightLife, (void)leftColor, (void)rightColor;
}
