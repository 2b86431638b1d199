#include "platform/audio/sound_module.h"

#include <SDL2/SDL.h>

#include "platform/audio/audio_output.h"

extern "C" AudioSink* brawl_open_sound() {
  std::unique_ptr<AudioSink> sink = OpenAudio(false);
  // What SDL keeps for this thread (its error text) goes with the thread.
  SDL_TLSCleanup();
  return sink.release();
}
