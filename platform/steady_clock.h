// The monotonic clock and the time of day of the real machine.
#pragma once

#include "console/ports.h"

// Now on the monotonic clock (CLOCK_MONOTONIC, the clock SteadyClock sleeps on).
Nanos SteadyNow();
double LocalSecondsSinceMidnight();

// Pacing on the monotonic clock: sleeps to an absolute deadline, so a wait
// neither spins the processor nor drifts, and a change of the time of day
// cannot stall or rush the game.
class SteadyClock final : public Clock {
 public:
  Nanos Now() override { return SteadyNow(); }
  // Returns at the deadline, also when a signal interrupts the sleep.
  void SleepUntil(Nanos deadline) override;
  double SecondsSinceMidnight() override { return LocalSecondsSinceMidnight(); }
  // No terminal, no signal notes: nothing to act on.
  void HeedSignals() override {}
};
