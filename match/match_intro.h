// The match intro: names, scores, standing fighters, ground, life bars, a random
// arena and the start announcement.
#pragma once

#include <string>

#include "console/console.h"

void PlayMatchIntro(Console& con, float leftLife, float rightLife, float leftScore,
                    float rightScore, const std::string& leftName, const std::string& rightName,
                    float sceneStep, float arenaStep, int leftColor, int rightColor);
