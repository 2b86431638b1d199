// The two default finishers: the winner throws and walks over to the loser.
#pragma once

#include "console/console.h"
#include "stage/beats.h"

// The pace of the finishers' beat tables: a step of koStep / 1.2 (the walk-up's
// step, Corin's swing) and a pause of koPause.
Pace FinisherPace(float koPause, float koStep);

// The right fighter won; reads only rightColor and koStep, and leaves its colour current.
void DefaultFinisherRight(Console& con, int leftColor, int rightColor, float koPause, float koStep);
// The left fighter won; reads only leftColor and koStep, and leaves its colour current.
void DefaultFinisherLeft(Console& con, int leftColor, int rightColor, float koPause, float koStep);
