// The demonstration: both sides on "Random", one match after another, for
// people who just want to watch.
#pragma once

#include <string>

#include "console/console.h"
#include "core/selection_state.h"

// How long the selection screen stays between matches: about two seconds at
// "486", counted in exchange pauses so that it keeps pace with the setting.
inline constexpr float kDemoPauseExchanges = 22;

// From the selection screen: waits the pause, plays a match of two random
// fighters, and again, until Esc is typed. An Esc typed at any moment, during
// a match too, ends the demonstration at the next selection screen; other
// keys are ignored.
void PlayDemo(Console& con, const std::string& dataPath, SelectionState& state);
