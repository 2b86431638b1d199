// The match loop: one match from Enter to the return to the selection screen,
// shared by the players' matches and the demonstration.
#pragma once

#include <stdexcept>
#include <string>

#include "console/console.h"
#include "core/selection_state.h"

// A match that can no longer end: the game stops with status 1.
class MatchStuck : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One match from Enter to the return to the selection screen.
void RunMatch(Console& con, const std::string& dataPath, SelectionState& state);

// The right fighter's colour when both sides share `color`.
int ClashColor(int color);
