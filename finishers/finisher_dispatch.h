// The finisher dispatch: the winner's name picks its finisher from the table,
// the right-winner pass first, then the left-winner pass.
#pragma once

#include <string>

#include "console/console.h"

void PlayFinisher(Console& con, const std::string& winnerName, float leftLife, float rightLife,
                  int leftColor, int rightColor, float koPause, float koStep);
