// The backdrops of the match arena: up to one at each edge of the sky, rows 1-14,
// the left ones from column 1 and the right ones from column 61.
#pragma once

#include "console/console.h"

// Left backdrops.
void DrawGallery(Console& con);
void DrawLeafyTree(Console& con);

// Right backdrops.
void DrawPineTree(Console& con);
void DrawCastle(Console& con);
void DrawTowerBlock(Console& con);
