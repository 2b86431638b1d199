// The sound, opened on a thread of its own, so that a slow sound system (or
// loading the sound library itself) never delays the first frame. A note that
// starts before the device is open is silent; its length is still waited by
// the game, which keeps the pace.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "console/ports.h"

class BackgroundAudio final : public AudioSink {
 public:
  // What opens the sound on the opening thread: nothing for silence.
  using Opener = std::function<std::unique_ptr<AudioSink>()>;

  // With `mute` nothing is opened, nor any thread started.
  BackgroundAudio(bool mute, Opener open);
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
