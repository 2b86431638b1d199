#include "platform/system/background_audio.h"

#include <chrono>

#include "platform/system/give_up_wait.h"
#include "platform/system/signals_blocked.h"

namespace {
// How long the way out waits for a device that is still opening.
constexpr std::chrono::milliseconds kOpeningGrace{250};
}  // namespace

BackgroundAudio::BackgroundAudio(bool mute, Opener open) {
  if (mute) {
    opening_->ready.store(true, std::memory_order_release);
    return;
  }
  // The opening thread takes no signal: they all go to the game's thread,
  // whose waits notice them.
  const SignalsBlocked blocked;
  opener_ = std::thread([opening = opening_, open = std::move(open)] {
    opening->sink = open();
    opening->ready.store(true, std::memory_order_release);
  });
}

BackgroundAudio::~BackgroundAudio() {
  if (!opener_.joinable()) return;  // muted
  // A game that ends at once may find the device still opening: it waits a
  // little for it, so that no thread is left inside the sound system while the
  // program ends, but not for a sound system that hangs.
  if (WaitAtMost(kOpeningGrace, [this] { return Ready(); })) {
    opener_.join();
    opening_->sink.reset();  // a note still sounding is let finish
  } else {
    opener_.detach();
  }
}

bool BackgroundAudio::Ready() const {
  return opening_->ready.load(std::memory_order_acquire);
}

void BackgroundAudio::Play(const Note& note) {
  if (Ready() && opening_->sink) opening_->sink->Play(note);
}
