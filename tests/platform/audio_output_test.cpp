#include "platform/audio/audio_output.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/square_wave.h"
#include "platform/audio/sound_module.h"
#include "platform/system/background_audio.h"
#include "support/wave_probe.h"

using namespace std::chrono_literals;

namespace {

bool SdlHasAudioDriver(std::string_view name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    if (name == SDL_GetAudioDriver(i)) return true;
  }
  return false;
}

// SDL's disk driver as the sound device: every sample the sink hands over lands
// in a file, written as fast as the sink renders (no real-time pacing), so the
// test reads back what a speaker would have played without waiting for it.
class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SdlHasAudioDriver("disk")) GTEST_SKIP() << "this SDL has no disk audio driver";
    file_ = ::testing::TempDir() + "brawl_audio_" + std::to_string(getpid()) + ".raw";
    std::remove(file_.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    unsetenv("AUDIODEV");
    if (!file_.empty()) std::remove(file_.c_str());
  }

  bool FileWritten() const { return std::ifstream(file_).good(); }

  // The file as the sink asked for it: mono signed 16-bit samples in native order.
  std::vector<std::int16_t> Samples() const {
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::copy(bytes.begin(), bytes.begin() + samples.size() * sizeof(std::int16_t),
              reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  std::string file_;
};

// The rate the sink asks for; the disk driver takes whatever it is given.
constexpr int kRate = 48000;

// The signals each thread of this process other than the main one blocks, by
// thread id, as /proc tells them.
std::vector<std::pair<std::string, unsigned long long>> OtherThreadsBlockedSignals() {
  std::vector<std::pair<std::string, unsigned long long>> threads;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const std::string tid = task.path().filename();
    if (tid == std::to_string(getpid())) continue;
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("SigBlk:", 0) == 0) {
        threads.emplace_back(tid, std::stoull(line.substr(7), nullptr, 16));
      }
    }
  }
  return threads;
}

unsigned long long SignalBit(int signal) {
  return 1ull << (signal - 1);
}

}  // namespace

TEST_F(DiskAudio, ANoteReachesTheDeviceAtItsPitchAndLengthAndFadesAtBothEnds) {
  ::testing::internal::CaptureStderr();
  {
    const auto audio = OpenAudio(false);
    audio->Play(Note{523.25f, 70ms, 10ms});
    // Closing lets the note sound out before the device goes.
  }
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "") << "nothing may land on the game's screen";

  const std::vector<std::int16_t> samples = Samples();
  const auto run = FindSoundingRun(std::span<const std::int16_t>(samples));
  ASSERT_TRUE(run) << "the device received " << samples.size() << " samples, all silent";
  EXPECT_NEAR(static_cast<double>(run->Length()), 3360.0, 2.0) << "70 ms at 48 kHz";
  const std::span<const std::int16_t> note(samples.data() + run->first, run->Length());
  EXPECT_NEAR(MeasuredFrequency(note, kRate), 523.25, 0.5);

  // Well below full scale, and reached only after a short fade.
  const auto [low, high] = std::minmax_element(note.begin(), note.end());
  EXPECT_NEAR(*high, SquareWave::kLevel * 32767, 1.0);
  EXPECT_NEAR(*low, -SquareWave::kLevel * 32767, 1.0);
  EXPECT_LE(std::abs(note.front()), 100);
  EXPECT_LE(std::abs(note.back()), 100);
  EXPECT_LE(LargestLoudnessStep(note), 100.0);
}

TEST_F(DiskAudio, MutedTheDeviceIsNeverOpened) {
  const auto audio = OpenAudio(true);
  audio->Play(Note{1046.5f, 70ms, 10ms});
  EXPECT_FALSE(FileWritten());
}

TEST_F(DiskAudio, WithoutADeviceTheGamePlaysOnSilentlyAndPrintsNothing) {
  // ALSA with a device that does not exist: it fails to open, and ALSA says so
  // on standard error unless the sink keeps it quiet.
  if (!SdlHasAudioDriver("alsa")) GTEST_SKIP() << "this SDL has no ALSA driver";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "brawlomatic_no_such_device", 1);
  ::testing::internal::CaptureStderr();
  {
    const auto audio = OpenAudio(false);
    ASSERT_NE(audio, nullptr);
    audio->Play(Note{440.0f, 70ms, 10ms});
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(FileWritten());
}

TEST_F(DiskAudio, TheSoundThreadLeavesEverySignalToTheGame) {
  // SDL would install handlers of its own for Ctrl+C and SIGTERM; and a signal
  // taken by the sound thread (SDL itself blocks only some there) would not
  // wake the game's waits: Ctrl+Z, coming back, a resize, a hang-up.
  struct sigaction interruptBefore {
  }, terminateBefore{};
  sigaction(SIGINT, nullptr, &interruptBefore);
  sigaction(SIGTERM, nullptr, &terminateBefore);
  const auto audio = OpenAudio(false);
  struct sigaction interrupt {
  }, terminate{};
  sigaction(SIGINT, nullptr, &interrupt);
  sigaction(SIGTERM, nullptr, &terminate);
  EXPECT_EQ(interrupt.sa_handler, interruptBefore.sa_handler);
  EXPECT_EQ(terminate.sa_handler, terminateBefore.sa_handler);

  // Once the first samples are in the file the sound thread is past its own
  // set-up (a thread being started blocks everything for a moment anyway).
  // The disk driver is unpaced here, so this takes microseconds. A note makes
  // sure there are samples: a device with nothing to play rests after a
  // couple of buffers, which the driver may still hold unwritten.
  audio->Play(Note{523.25f, 70ms, 10ms});
  const auto giveUp = std::chrono::steady_clock::now() + 5s;
  while (std::filesystem::file_size(file_) == 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::yield();
  }
  ASSERT_GT(std::filesystem::file_size(file_), 0u);
  const auto threads = OtherThreadsBlockedSignals();
  EXPECT_FALSE(threads.empty()) << "the device runs on a thread of its own";
  for (const auto& [tid, blocked] : threads) {
    SCOPED_TRACE("thread " + tid);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT, SIGUSR1}) {
      EXPECT_NE(blocked & SignalBit(signal), 0u) << "signal " << signal;
    }
  }
  sigset_t mine;
  pthread_sigmask(SIG_SETMASK, nullptr, &mine);
  EXPECT_EQ(sigismember(&mine, SIGINT), 0) << "the game's own thread still takes Ctrl+C";
}

TEST_F(DiskAudio, OpenedInTheBackgroundTheDeviceSoundsOnceItIsOpen) {
  {
    BackgroundAudio audio(false, [] { return std::unique_ptr<AudioSink>(brawl_open_sound()); });
    while (!audio.Ready()) std::this_thread::sleep_for(1ms);
    audio.Play(Note{523.25f, 70ms, 10ms});
    std::this_thread::sleep_for(100ms);
  }
  // Read once the device is closed: the disk driver is unpaced here, and a
  // file still growing as fast as it is read (in a sanitizer build) never ends.
  const auto samples = Samples();
  EXPECT_TRUE(FindSoundingRun(std::span<const std::int16_t>(samples)))
      << "a note played once the device is open sounds";
}

TEST_F(DiskAudio, WithNothingToPlayTheDeviceRestsAndWakesWholeForTheNextNote) {
  // The disk driver is unpaced here: a sound thread that kept running would
  // hand over buffer after buffer, as fast as it renders. Resting, it hands
  // over nothing at all until the next note, which still sounds whole.
  const auto sizeOnceSettled = [this] {
    std::uintmax_t size = std::filesystem::file_size(file_);
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    for (int quiet = 0; quiet < 5 && std::chrono::steady_clock::now() < giveUp;) {
      std::this_thread::sleep_for(20ms);
      const std::uintmax_t now = std::filesystem::file_size(file_);
      quiet = now == size ? quiet + 1 : 0;
      size = now;
    }
    return size;
  };
  constexpr std::uintmax_t kSampleBytes = sizeof(std::int16_t);
  std::uintmax_t afterTheNote = 0;
  {
    const auto audio = OpenAudio(false);
    const std::uintmax_t beforeAnyNote = sizeOnceSettled();
    EXPECT_LE(beforeAnyNote, 4u * 512 * kSampleBytes) << "a few buffers at most, then a rest";

    audio->Play(Note{523.25f, 70ms, 10ms});
    afterTheNote = sizeOnceSettled();
    // The note (70 ms) and a tenth of a second after it, give or take a buffer.
    EXPECT_GT(afterTheNote, beforeAnyNote + 3360 * kSampleBytes);
    EXPECT_LE(afterTheNote, beforeAnyNote + (3360 + 4800 + 2 * 512) * kSampleBytes);

    audio->Play(Note{440.0f, 70ms, 10ms});
    EXPECT_GT(sizeOnceSettled(), afterTheNote + 3360 * kSampleBytes) << "woken again";
  }
  // Each note on its own side of the rest, whole and at its pitch.
  const auto samples = Samples();
  const std::span<const std::int16_t> all(samples);
  const std::size_t rest = afterTheNote / kSampleBytes;
  ASSERT_LT(rest, all.size());
  for (const auto& [part, pitch] :
       {std::pair{all.first(rest), 523.25}, {all.subspan(rest), 440.0}}) {
    SCOPED_TRACE(pitch);
    const auto run = FindSoundingRun(part);
    ASSERT_TRUE(run);
    EXPECT_NEAR(static_cast<double>(run->Length()), 3360.0, 2.0);
    EXPECT_NEAR(MeasuredFrequency(part.subspan(run->first, run->Length()), kRate), pitch, 0.5);
  }
}
