// The scores and the two life bars of the match screen.
#pragma once

#include "console/console.h"

void DrawScores(Console& con, float leftScore, float rightScore, int leftColor, int rightColor);
void DrawLifeBars(Console& con, float leftLife, float rightLife, int leftColor, int rightColor);
