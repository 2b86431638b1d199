// The title banner's four shaded block glyphs and the yellow mark laid across
// them.
#pragma once

#include "console/console.h"

// Glyph 1 is the rightmost (drawn first), glyph 4 the leftmost. Each is drawn
// from (1, 1) with one line per row 1-22, blanking every cell to its left.
void DrawTitleGlyph(Console& con, int number);
// Draws the mark's 22 writes in the current colour.
void DrawTitleMark(Console& con);
