/*
 * Hands back a sink that discards every note, whether or not mute is set.
 */
#include "platform/audio_output.h"

namespace {
class SilentAudio final : public AudioSink {
 public:
  void Play(const Note&) override {}
};
}  // namespace

std::unique_ptr<AudioSink> OpenAudio(bool mute) {
  (void)mute;
  return std::make_unique<SilentAudio>();
}
