// Recordings and casts of a whole session of 20 matches ("286", Enter twenty
// times, Esc), played on the virtual clock. Counters: the recording's bytes
// beside its fighter file (the goal: at most 4 KiB), the cast's bytes and its
// frames; the time of one iteration of RecordingCast is a cast made headless
// from the recording (the goal: under a second). RecordedKey is the cost a
// recording adds to a poll that takes a key (one line written at once), next
// to the machine's own wake-up time from a wait of 1 ms.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <deque>
#include <string>

#include "core/game.h"
#include "platform/system/data_files.h"
#include "platform/system/signal_wait.h"
#include "platform/system/steady_clock.h"
#include "recording/cast_file.h"
#include "recording/headless_replay.h"
#include "recording/replay_random.h"
#include "recording/session_keys.h"

namespace {
const std::string kShippedFile = BRAWL_DATA_DIR "/gameplay.dat";
constexpr int kMatches = 20;

// A player who types each key after a few polls that find none.
class Player final : public KeySource {
 public:
  Player(Clock& clock, std::deque<KeyCode> keys) : clock_(clock), keys_(std::move(keys)) {}
  std::optional<KeyCode> TakeKey(Nanos maxWait) override {
    if (++polls_ % 4 != 0 || keys_.empty()) {
      clock_.SleepUntil(clock_.Now() + maxWait);
      return std::nullopt;
    }
    return WaitKey();
  }
  KeyCode WaitKey() override {
    KeyCode key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  Clock& clock_;
  std::deque<KeyCode> keys_;
  long polls_ = 0;
};

// The session recorded; the whole file's bytes.
std::string RecordTwentyMatches(const std::string& fighters) {
  std::deque<KeyCode> keys = {"1"};
  for (int match = 0; match < kMatches; ++match) keys.push_back(kKeyEnter);
  keys.push_back(kKeyEsc);
  VirtualMachine machine;
  Player player(machine, keys);
  const int fd = memfd_create("recording", MFD_CLOEXEC);
  Recording header;
  header.gameVersion = BRAWL_VERSION;
  header.seed = 20;
  header.fighters = fighters;
  const std::string head = RecordingHeader(header);
  if (write(fd, head.data(), head.size()) != static_cast<ssize_t>(head.size())) std::abort();
  RecordingKeys recording(player, machine, fd, "memory");
  ReplayRandom random(header.seed);
  DiskDataFiles files;
  Console con(machine, recording, machine, machine, random, files);
  RunGame(con, kShippedFile);
  std::string bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  if (pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
  close(fd);
  return bytes;
}

void RecordingCast(benchmark::State& state) {
  DiskDataFiles files;
  const std::string fighters = files.Read(kShippedFile).bytes;
  const std::string bytes = RecordTwentyMatches(fighters);
  const Recording recording = std::get<Recording>(ReadRecording(bytes, BRAWL_VERSION));
  const TerminalProfile profile = CastTerminalProfile();
  std::size_t castBytes = 0;
  long frames = 0;
  Nanos length{0};
  for (auto _ : state) {
    CastComposer composer(profile, kCastTerminalType);
    std::string cast = composer.Header();
    VirtualMachine machine;
    machine.onFrame = [&](const TextScreen& screen, Nanos at) {
      cast += composer.Frame(screen, at);
    };
    const HeadlessReplay replay = ReplayHeadless(recording, "memory", machine);
    if (replay.mismatch || !replay.stop.empty()) state.SkipWithError("the replay failed");
    castBytes = cast.size();
    frames = replay.frames;
    length = replay.length;
    benchmark::DoNotOptimize(cast);
  }
  const double beside = static_cast<double>(bytes.size() - fighters.size());
  state.counters["rec_bytes"] = beside;
  state.counters["rec_goal"] = beside <= 4096 ? 1 : 0;
  state.counters["cast_bytes"] = static_cast<double>(castBytes);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["session_s"] = std::chrono::duration<double>(length).count();
  if (beside > 4096) state.SkipWithError("the recording of 20 matches is over 4 KiB");
}
BENCHMARK(RecordingCast)->Unit(benchmark::kMillisecond)->Iterations(5);

// A key poll that takes a waiting key, recorded: its line written at once.
void RecordedKey(benchmark::State& state) {
  struct Always final : KeySource {
    std::optional<KeyCode> TakeKey(Nanos) override { return kKeyEnter; }
    KeyCode WaitKey() override { return kKeyEnter; }
  } always;
  VirtualMachine machine;
  const int fd = memfd_create("recording", MFD_CLOEXEC);
  RecordingKeys recording(always, machine, fd, "memory");
  for (auto _ : state) {
    benchmark::DoNotOptimize(recording.TakeKey(Nanos{0}));
    if (lseek(fd, 0, SEEK_CUR) > (1 << 24)) lseek(fd, 0, SEEK_SET);
  }
  close(fd);
}
BENCHMARK(RecordedKey)->Unit(benchmark::kMicrosecond);

// The machine's wake-up time: how late a wait of 1 ms ends.
void WakeUp(benchmark::State& state) {
  double late = 0;
  for (auto _ : state) {
    const Nanos deadline = SteadyNow() + std::chrono::milliseconds(1);
    WaitForFileOrSignal(-1, 0, deadline);
    late += std::chrono::duration<double, std::micro>(SteadyNow() - deadline).count();
  }
  state.counters["late_us"] = late / static_cast<double>(state.iterations());
}
BENCHMARK(WakeUp)->Unit(benchmark::kMillisecond)->Iterations(200);
}  // namespace
