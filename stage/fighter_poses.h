// The stick figures' standing poses, drawn by the match intro and redrawn by every
// animation that puts a fighter back on its feet. Left fighter in columns 29-31,
// right fighter in columns 49-51, rows 12-14.
#pragma once

#include "console/console.h"

// Each sets the fighter's colour and draws its three rows.
void DrawLeftStandingPose(Console& con, int leftColor);
void DrawRightStandingPose(Console& con, int rightColor);

// The attack poses a hit turns the standing poses into; each sets the attacker's
// colour and writes only the cells that differ from its standing pose (the left
// one reaches into column 32, the right one into column 48).
void DrawLeftAttackPose(Console& con, int leftColor);
void DrawRightAttackPose(Console& con, int rightColor);
