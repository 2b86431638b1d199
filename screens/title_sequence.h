// The title sequence shown once at start-up.
#pragma once

#include "console/console.h"

void PlayTitleSequence(Console& con, float sceneStep);
// One magenta pass of the title.
void DrawTitlePass(Console& con, float sceneStep);
