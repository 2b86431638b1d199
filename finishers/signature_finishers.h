// The fighters' signature finishers. "Right" is the move of the right-winner pass
// (the right fighter won), "Left" that of the left-winner pass. Moves that open
// with a default finisher run it themselves, as their first beat.
#pragma once

#include "console/console.h"

void CorinFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void CorinFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void GuskFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void GuskFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void TangoAceFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                           float koStep);
void TangoAceFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void MoonGrastFinisherRight(Console& con, int leftColor, int rightColor, float koPause,
                            float koStep);
void MoonGrastFinisherLeft(Console& con, int leftColor, int rightColor, float koPause,
                           float koStep);
void KipFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void KipFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
// Tibbo has a move of its own only when it wins on the left.
void TibboFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void DimeGalFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void DimeGalFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void QVFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep);
void QVFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
