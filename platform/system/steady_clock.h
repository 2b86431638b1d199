// The monotonic clock and the time of day of the real machine.
#pragma once

#include "console/ports.h"

// Now on the monotonic clock (CLOCK_MONOTONIC, the clock every wait counts on).
Nanos SteadyNow();
double LocalSecondsSinceMidnight();
