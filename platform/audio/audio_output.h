// The machine's sound: square-wave notes through SDL2, or silence when there is
// no device or the player chose --mute. Either way the game keeps its pacing.
#pragma once

#include <memory>

#include "console/ports.h"

// Opens the sound device before it returns.
std::unique_ptr<AudioSink> OpenAudio(bool mute);
