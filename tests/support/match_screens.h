// The match screen as the tests set it up for a knockout or a finishing move:
// the screen a winning hit leaves, drawn with the game's own pose operations.
#pragma once

#include <string_view>

#include "console/console.h"

// The fighter whose hit won the match.
enum class Winner { kLeft, kRight };

// Whether the loser's bar already reads "LIFE DEAD", as the knockout leaves it
// for the finisher.
enum class DeadLabel { kWithout, kWith };

// "LIFE" in the loser's colour and "DEAD" in green on the loser's life bar.
void DrawDeadLabel(Console& con, Winner winner, int leftColor, int rightColor);

// The screen as the winning hit leaves it: the ground on rows 15-20, the loser
// standing, the winner in its attack pose and, with DeadLabel::kWith, the dead
// label. The colour of the last write stays current: the label's green, or
// without it the winner's colour.
void DrawScreenAfterWinningHit(Console& con, Winner winner, int leftColor, int rightColor,
                               DeadLabel label);
