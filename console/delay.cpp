#include "console/delay.h"

#include <cmath>

long DelayTicks(float n) {
  // The count runs from 1 while it is not above n: INT(n) ticks, none below 1.
  if (!(n >= 1.0f)) return 0;
  return static_cast<long>(std::floor(n));
}

void Delay(Console& con, float n) {
  PresentAndWait(con, kDelayTick * DelayTicks(n));
}
