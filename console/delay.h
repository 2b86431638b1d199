// Pacing: Delay waits a whole number of ticks; the six delay lengths are set
// once at start-up by the speed screen (screens/speed_screen.h).
#pragma once

#include <chrono>

#include "console/console.h"

// One DelayTick. Chosen so that the "486" setting is a watchable game: a hit
// flies in about a third of a second, a knocked-out fighter's last words stay
// about two seconds. Settings "286" and "32bis" keep their proportions.
inline constexpr Nanos kDelayTick = std::chrono::microseconds(30);

// Waits INT(n) ticks; none when n is below 1. The screen is shown first.
void Delay(Console& con, float n);

// The whole number of ticks Delay(n) waits.
long DelayTicks(float n);

struct DelaySettings {
  float exchangePause = 0;
  float hitStep = 0;
  float koPause = 0;
  float koStep = 0;
  float sceneStep = 0;
  float arenaStep = 0;
  friend bool operator==(const DelaySettings&, const DelaySettings&) = default;
};
