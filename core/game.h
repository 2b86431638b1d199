// The main program: start-up, the selection loop and the match that plays itself.
#pragma once

#include <stdexcept>
#include <string>

#include "console/console.h"
#include "core/selection_state.h"

// Start-up (speed screen, title, both sides "Random", selection screen), then the
// selection loop until Esc, then the closing line.
void RunGame(Console& con, const std::string& dataPath);

// A match that can no longer end: the game stops with status 1.
class MatchStuck : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Exchanges in a row without a life changing after which a match is stuck.
// With the data file's limits a match of valid fighters never comes near it.
inline constexpr long kStuckExchanges = 100000;

// One match from Enter to the return to the selection screen.
void RunMatch(Console& con, const std::string& dataPath, SelectionState& state);

// The right fighter's colour when both sides share `color`.
int ClashColor(int color);

inline constexpr char kClosingLine[] = "Don't take offense - It's only a game";
