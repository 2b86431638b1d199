// The knockout of a fallen fighter: the dead label, then the winner's finisher or
// the loser's last words and one of the generic knockouts.
#pragma once

#include <string>

#include "console/console.h"

void KnockOutLeft(Console& con, float koPause, float koStep, const std::string& leftQuote,
                  int leftColor, int rightColor, float leftLife, float rightLife,
                  const std::string& rightName);
void KnockOutRight(Console& con, float koPause, float koStep, const std::string& rightQuote,
                   int leftColor, int rightColor, float leftLife, float rightLife,
                   const std::string& leftName);
