// The main program: start-up, the selection loop and the match that plays itself.
#pragma once

#include <string>

#include "console/console.h"
#include "core/selection_state.h"

// What the command line may change of a session.
struct GameOptions {
  int speed = 0;      // 1, 2 or 3: that setting, and no speed screen; 0: ask
  bool demo = false;  // one match after another on its own, until Esc
};

// Start-up (speed screen, title, both sides "Random", selection screen), then the
// selection loop until Esc, then the closing line.
void RunGame(Console& con, const std::string& dataPath, const GameOptions& options = {});

inline constexpr char kClosingLine[] = "Don't take offense - It's only a game";
