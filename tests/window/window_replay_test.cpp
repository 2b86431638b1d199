// A recording replayed in the window, headless: the window presents the very
// frames the recorded session presented, and keys typed into the window do
// nothing but Esc, which ends the replay.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/window/window.h"
#include "recording/recording_file.h"
#include "recording/replay_random.h"
#include "recording/session_keys.h"
#include "support/test_console.h"
#include "window/window_test_env.h"

namespace {

const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";
constexpr std::uint64_t kSeed = 77;

class Silence final : public AudioSink {
 public:
  void Play(const Note&) override {}
};

// Shows every frame in the window and keeps it.
class KeptFrames final : public Display {
 public:
  explicit KeptFrames(Window& window) : window_(window) {}
  void Present(const TextScreen& screen) override {
    window_.Present(screen);
    frames.push_back(screen);
  }
  std::vector<TextScreen> frames;

 private:
  Window& window_;
};

// A session on the test Console, "286", a fighter chosen, a match, Esc,
// recorded as the game records one; its frames and its recording.
struct Recorded {
  std::vector<TextScreen> frames;
  Recording recording;
};

Recorded RecordSession() {
  TestConsole t;
  t.keys = {"1", "", kKeyUp, "", kKeyEnter, "", kKeyEsc};
  const int fd = memfd_create("recording", MFD_CLOEXEC);
  RecordingKeys keys(t.con.keys, t.con.clock, fd, "memory");
  ReplayRandom random(kSeed);
  Console con(t.con.display, keys, t.con.clock, t.con.audio, random, t.con.dataFiles);
  RunGame(con, kShippedFile);
  std::string bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  EXPECT_EQ(pread(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  close(fd);
  DiskDataFiles files;
  Recording header;
  header.gameVersion = BRAWL_VERSION;
  header.seed = kSeed;
  header.fighters = files.Read(kShippedFile).bytes;
  auto read = ReadRecording(RecordingHeader(header) + bytes, BRAWL_VERSION);
  EXPECT_TRUE(std::holds_alternative<Recording>(read));
  return {t.Frames(), std::get<Recording>(read)};
}

SDL_Event KeyDown(SDL_Keycode sym) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return event;
}

// Replays the recording in the window after pushing `typed` into it; true
// when the replay was ended before its end.
bool ReplayInWindow(const Recording& recording, std::vector<SDL_Keycode> typed,
                    std::vector<TextScreen>& frames) {
  Window window(WindowSettings{kVgaFontPath, 1});
  for (const SDL_Keycode key : typed) {
    SDL_Event event = KeyDown(key);
    SDL_PushEvent(&event);
  }
  KeptFrames display(window);
  ReplayKeys keys(recording.keys, window, &window);
  ReplayClock clock(window, keys);
  Silence silence;
  ReplayRandom random(recording.seed);
  DiskDataFiles files;
  Console con(display, keys, clock, silence, random, files);
  bool ended = false;
  try {
    RunGame(con, kShippedFile, {.speed = recording.speed, .demo = recording.demo});
  } catch (const ReplayOver&) {
    ended = true;
  }
  frames = display.frames;
  return ended;
}

TEST(WindowReplay, PresentsTheRecordedSessionsFramesWhateverIsTyped) {
  SKIP_WITHOUT_VGA_FONT();
  const Recorded recorded = RecordSession();
  ASSERT_EQ(recorded.recording.keys.size(), 4u);
  ASSERT_GT(recorded.frames.size(), 50u);

  std::vector<TextScreen> frames;
  EXPECT_FALSE(ReplayInWindow(recorded.recording, {SDLK_RETURN, SDLK_UP, SDLK_F1}, frames));
  ASSERT_EQ(frames.size(), recorded.frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i)
    ASSERT_TRUE(frames[i] == recorded.frames[i]) << "frame " << i;
  EXPECT_EQ(TextAt(frames.back(), 1, 1, 37), kClosingLine);

  // Esc typed into the window ends the replay at once, on a recorded frame.
  EXPECT_TRUE(ReplayInWindow(recorded.recording, {SDLK_ESCAPE}, frames));
  ASSERT_FALSE(frames.empty());
  ASSERT_LT(frames.size(), 5u);
  for (std::size_t i = 0; i < frames.size(); ++i)
    ASSERT_TRUE(frames[i] == recorded.frames[i]) << "frame " << i;
}

}  // namespace
