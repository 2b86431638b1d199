// The selection screen: title box, wins boxes and the two stats boxes.
#pragma once

#include "console/console.h"
#include "stage/fighter.h"

void DrawSelectionScreen(Console& con, const Fighter& left, const Fighter& right, float leftWins,
                         float rightWins);
void DrawLeftPreview(Console& con, const Fighter& left);
void DrawRightPreview(Console& con, const Fighter& right);
