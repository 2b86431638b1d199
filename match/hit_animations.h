// A hit: the attacker's string flies along row 13 into the defender, then its tone.
#pragma once

#include <string>

#include "console/console.h"

void AnimateLeftHit(Console& con, float hitStep, int leftColor, int rightColor,
                    const std::string& leftAttack);
void AnimateRightHit(Console& con, float hitStep, int leftColor, int rightColor,
                     const std::string& rightAttack);
