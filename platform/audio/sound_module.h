// The sound as a module of its own (brawlomatic-sound.so): the program opens
// it on the sound's opening thread and reaches it through this entry alone.
#pragma once

#include "console/ports.h"

inline constexpr char kSoundModuleFile[] = "brawlomatic-sound.so";
inline constexpr char kSoundModuleEntry[] = "brawl_open_sound";

extern "C" {
// Opens the sound device, or silence where there is none. The caller owns
// the sink; the thread that calls it may end afterwards.
AudioSink* brawl_open_sound();
}
using OpenSoundEntry = AudioSink* (*)();
