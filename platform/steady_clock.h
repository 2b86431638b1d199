// The monotonic clock and the time of day of the real machine.
#pragma once

#include "console/ports.h"

Nanos SteadyNow();
double LocalSecondsSinceMidnight();
