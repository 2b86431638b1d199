// The help screen, with its hidden prompt and debug panel.
#pragma once

#include "console/console.h"

// Returns when Esc or F1 is polled.
void ShowHelpScreen(Console& con);
