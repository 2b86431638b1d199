#include "core/game.h"

void RunGame(Console& con, const std::string& dataPath) {
  (void)con;
  (void)dataPath;
}

void RunMatch(Console& con, const std::string& dataPath, SelectionState& state) {
  (void)con;
  (void)dataPath;
  (void)state;
}

int ClashColor(int color) { return color; }
