// The finisher dispatch: the winner's name picks its finisher from the table,
// the right-winner pass first, then the left-winner pass.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"

// A finisher as the table holds it: every one takes both colours and the knockout delays.
using FinisherAction = void (*)(Console& con, int leftColor, int rightColor, float koPause,
                                float koStep);

struct FinisherRow {
  std::string_view name;       // the fighter's exact roster name
  FinisherAction rightWinner;  // played when the right fighter has won
  FinisherAction leftWinner;   // played when the left fighter has won
};

// The rows of the roster fighters, in the order they are tested.
std::span<const FinisherRow> FinisherTable();

void PlayFinisher(Console& con, const std::string& winnerName, float leftLife, float rightLife,
                  int leftColor, int rightColor, float koPause, float koStep);
