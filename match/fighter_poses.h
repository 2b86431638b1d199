// The stick figures' standing poses, drawn by the match intro and redrawn by every
// animation that puts a fighter back on its feet. Left fighter in columns 29-31,
// right fighter in columns 49-51, rows 12-14.
#pragma once

#include "console/console.h"

// Each sets the fighter's colour and draws its three rows.
void DrawLeftStandingPose(Console& con, int leftColor);
void DrawRightStandingPose(Console& con, int rightColor);
