#include "platform/audio/audio_output.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "console/square_wave.h"
#include "platform/system/give_up_wait.h"
#include "platform/system/quiet_stderr.h"
#include "platform/system/signals_blocked.h"

namespace {

// Mono, signed 16-bit; the device may ask for another rate and the wave follows it.
constexpr int kWantedRate = 48000;
// About 11 ms at 48 kHz: a note starts that soon after the game asks for it.
constexpr Uint16 kBufferSamples = 512;
// How long closing may wait for a note to sound out before it gives up.
constexpr Nanos kCloseGrace = std::chrono::milliseconds(250);
// How long the device goes on taking silence after a note before it rests, so
// that the short gaps inside a tune keep its notes evenly spaced.
constexpr double kRestAfterNoteSeconds = 0.1;
// A device that has played nothing yet rests after this many buffers.
constexpr Uint64 kRestBuffers = 2;

// The one way SDL is shut down, as the window does: the sound's part (safe
// where it never started), then SDL itself once nothing of it is in use.
void ReleaseSdl() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

class SilentAudio final : public AudioSink {
 public:
  void Play(const Note&) override {}
};

// Square-wave notes on the first sound device SDL can open. SDL's sound thread
// pulls the samples; the game's thread only starts notes. With nothing to play
// the device rests: SDL 2 keeps its sound thread taking a buffer of silence
// about a hundred times a second even while a device is paused, so the thread
// is held inside the fill instead, asleep until the next note (or closing)
// wakes it. The device underruns meanwhile, which a sound system takes as the
// silence it is.
class SdlAudio final : public AudioSink {
 public:
  // Nothing when SDL has no device to offer.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(const Note& note) override;

 private:
  SdlAudio() = default;
  static void Fill(void* self, Uint8* stream, int length);
  // Whether everything played has sounded out long enough ago to rest.
  bool MayRest() const;

  SDL_AudioDeviceID device_ = 0;
  // Guards everything below once the device runs: the fill on SDL's thread and
  // the game's notes. (Not SDL's device lock: the fill holds that while it rests.)
  std::mutex mutex_;
  std::condition_variable wake_;  // a note has started, or the device closes
  std::optional<SquareWave> wave_;
  int bufferSamples_ = kBufferSamples;
  Uint64 restAfterNote_ = 0;  // samples of silence after a note before the device rests
  Uint64 rendered_ = 0;       // samples handed to the device so far
  bool sounded_ = false;
  Uint64 lastSound_ = 0;  // rendered_ when the last sounding sample was handed over
  Uint64 lastFill_ = 0;   // the performance counter when the device last took samples
  bool resting_ = false;
  bool closing_ = false;
};

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Brawlomatic");

  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  // The sound libraries report a missing device on standard error, which is
  // the game's screen: held, and that chatter dropped (see QuietStderr). The
  // game holds standard error while it runs, so what they say later (an
  // underrun) is held too.
  const QuietStderr quiet;
  const SignalsBlocked blocked;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReleaseSdl();
    return nullptr;
  }

  SDL_AudioSpec wanted{};
  wanted.freq = kWantedRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlAudio::Fill;
  wanted.userdata = audio.get();
  SDL_AudioSpec obtained{};
  audio->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio->device_ == 0) {
    ReleaseSdl();
    return nullptr;
  }
  audio->wave_.emplace(obtained.freq);
  audio->bufferSamples_ = obtained.samples;
  audio->restAfterNote_ =
      std::max(kRestBuffers * obtained.samples,
               static_cast<Uint64>(std::lround(kRestAfterNoteSeconds * obtained.freq)));
  // A device opens paused. Running, it plays silence until the first note.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

bool SdlAudio::MayRest() const {
  if (wave_->Sounding()) return false;
  return sounded_ ? rendered_ >= lastSound_ + restAfterNote_
                  : rendered_ >= kRestBuffers * Uint64(bufferSamples_);
}

void SdlAudio::Fill(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  std::unique_lock lock(audio.mutex_);
  if (!audio.closing_ && audio.MayRest()) {
    audio.resting_ = true;
    audio.wake_.wait(lock, [&audio] { return audio.closing_ || audio.wave_->Sounding(); });
    audio.resting_ = false;
  }
  audio.lastFill_ = SDL_GetPerformanceCounter();
  const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
  const bool wasSounding = audio.wave_->Sounding();
  audio.wave_->Render(std::span(reinterpret_cast<std::int16_t*>(stream), count));
  audio.rendered_ += count;
  if (wasSounding) {
    audio.sounded_ = true;
    audio.lastSound_ = audio.rendered_;
  }
}

void SdlAudio::Play(const Note& note) {
  {
    const std::lock_guard lock(mutex_);
    // The device takes a buffer at a time. Starting the note as far into the
    // next buffer as the game is past the last one keeps the notes of a tune
    // evenly spaced (one buffer late each) instead of bunched onto buffer
    // edges. A resting device takes its next buffer as soon as it wakes, so
    // the note starts that buffer.
    long into = 0;
    if (lastFill_ != 0 && !resting_) {
      const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastFill_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
      into = std::clamp(std::lround(since * wave_->SampleRate()), 0L, long{bufferSamples_} - 1);
    }
    wave_->Start(note, into);
  }
  wake_.notify_one();
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;  // it never opened
  // Let a note that is still sounding finish, and the device take the samples
  // after it, so closing neither cuts a note nor clicks. The wait is bounded: a
  // stalled device must not hold up the way out.
  WaitAtMost(kCloseGrace, [&] {
    const std::lock_guard lock(mutex_);
    return resting_ || (!wave_->Sounding() &&
                        (!sounded_ || rendered_ >= lastSound_ + 2 * Uint64(bufferSamples_)));
  });
  // A resting fill holds SDL's device lock, which closing takes first.
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  const QuietStderr quiet;
  SDL_CloseAudioDevice(device_);
  ReleaseSdl();
}

}  // namespace

std::unique_ptr<AudioSink> OpenAudio(bool mute) {
  if (!mute) {
    if (auto audio = SdlAudio::Open()) return audio;
  }
  // Silence keeps the game's pacing: the Console's own waits time every tune.
  return std::make_unique<SilentAudio>();
}
