// The one wait of the machine: it ends for a file, a signal note or its
// deadline, and never before the deadline for nothing.
#include "platform/system/signal_wait.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/system/steady_clock.h"

using namespace std::chrono_literals;

namespace {

// A file that is ready to read only after Put. It owns both descriptors and cannot be copied,
// since two destructors would close the same ones.
class Pipe {
 public:
  Pipe() {
    if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
  }
  ~Pipe() {
    close(ends_[0]);
    close(ends_[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read() const { return ends_[0]; }
  // Nothing reads the byte back, so the pipe stays ready from then on.
  void Put() const { [[maybe_unused]] const auto n = write(ends_[1], "k", 1); }

 private:
  int ends_[2]{-1, -1};
};

}  // namespace

TEST(WaitForFileOrSignal, EndsAtItsDeadlineAndNotBefore) {
  const Pipe keys;
  // A deadline that is now or already past must end the wait as an ordinary timeout, with neither
  // flag set.
  for (const Nanos length : {Nanos{0}, Nanos{-5ms}, Nanos{1ms}, Nanos{20ms}}) {
    SCOPED_TRACE(length.count());
    const Nanos deadline = SteadyNow() + length;
    const WaitResult result = WaitForFileOrSignal(keys.Read(), POLLIN, deadline);
    EXPECT_GE(SteadyNow(), deadline);
    EXPECT_FALSE(result.ready);
    EXPECT_FALSE(result.signal);
  }
}

TEST(WaitForFileOrSignal, ADeadlineLeftBehindByAWaitAFileEndedDoesNotEndTheNextWait) {
  const Pipe keys;
  keys.Put();
  const WaitResult key = WaitForFileOrSignal(keys.Read(), POLLIN, SteadyNow() + 10ms);
  EXPECT_TRUE(key.ready) << "the key ends the wait at once";
  // That wait's deadline passes with nobody waiting for it.
  std::this_thread::sleep_for(20ms);
  // A fresh pipe is needed, because the unread byte in keys would end this wait at once.
  const Pipe nothing;
  const Nanos deadline = SteadyNow() + 30ms;
  WaitForFileOrSignal(nothing.Read(), POLLIN, deadline);
  EXPECT_GE(SteadyNow(), deadline) << "a later wait keeps its own deadline";
}

TEST(WaitForFileOrSignal, AFileReadyEndsAWaitWithoutADeadline) {
  const Pipe keys;
  std::thread typist([&keys] {
    std::this_thread::sleep_for(10ms);
    keys.Put();
  });
  // With no deadline, only the typist's byte can make the file ready and end this wait.
  const WaitResult result = WaitForFileOrSignal(keys.Read(), POLLIN, std::nullopt);
  // The thread uses keys by reference, so it must finish before keys is destroyed.
  typist.join();
  EXPECT_TRUE(result.ready);
}
