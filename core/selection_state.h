// The main program's state for the whole run.
#pragma once

#include "console/delay.h"
#include "stage/fighter.h"

struct SelectionState {
  float leftIndex = 1;
  float rightIndex = 1;
  Fighter left = NamedFighter("Random");
  Fighter right = NamedFighter("Random");
  float leftWins = 0;
  float rightWins = 0;
  float leftScore = 0;
  float rightScore = 0;
  DelaySettings delays;
};
