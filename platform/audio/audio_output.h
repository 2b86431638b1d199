// The machine's sound: square-wave notes through SDL2, or silence when there is
// no device or the player chose --mute. Either way the game keeps its pacing.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "console/ports.h"

// Opens the sound device before it returns.
std::unique_ptr<AudioSink> OpenAudio(bool mute);

// The same, with the device opened on a thread of its own, so that a slow sound
// system never delays the first frame. A note that starts before the device is
// open is silent; its length is still waited by the game, which keeps the pace.
class BackgroundAudio final : public AudioSink {
 public:
  explicit BackgroundAudio(bool mute);
  ~BackgroundAudio() override;
  BackgroundAudio(const BackgroundAudio&) = delete;
  BackgroundAudio& operator=(const BackgroundAudio&) = delete;

  void Play(const Note& note) override;
  // Whether the device is open (or known to be missing) by now.
  bool Ready() const;

 private:
  struct Opening {
    std::unique_ptr<AudioSink> sink;  // written once by the opening thread, before ready
    std::atomic<bool> ready{false};
  };
  // Shared with the opening thread, which a game that ends meanwhile leaves to finish alone.
  std::shared_ptr<Opening> opening_ = std::make_shared<Opening>();
  std::thread opener_;
};
