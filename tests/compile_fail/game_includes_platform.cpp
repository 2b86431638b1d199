// Must not compile: the game draws through the Console alone, so a game file
// cannot reach the terminal (or any other platform header).
#include "console/console.h"
#include "core/game.h"
#include "platform/terminal/terminal.h"
