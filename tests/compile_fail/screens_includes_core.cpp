// Must not compile: the screens are called by the main program and never call
// it back, so a screens file cannot reach core/.
#include "screens/selection_screen.h"
#include "core/game.h"
