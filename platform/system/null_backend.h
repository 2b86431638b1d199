// A front end with no terminal and no sound, on the real clock: the game plays
// to its keys as fast as its own waits let it, and nothing is shown. Serves a
// headless run of a whole game and the benchmark. Its waits are the terminal's
// (platform/system/signal_wait.h): on the monotonic clock, heeding the signal notes.
#pragma once

#include <deque>
#include <optional>

#include "console/ports.h"

class NullBackend final : public Display, public KeySource, public Clock, public AudioSink {
 public:
  // The keys the player types, handed out one a poll; a poll with none left waits on the clock.
  explicit NullBackend(std::deque<KeyCode> keys = {});

  void Present(const TextScreen& screen) override;
  // The next scripted key; with none left, waits `maxWait` and gives none.
  std::optional<KeyCode> TakeKey(Nanos maxWait) override;
  // The next scripted key; with none left the game cannot go on (std::runtime_error).
  KeyCode WaitKey() override;
  Nanos Now() override;
  void SleepUntil(Nanos deadline) override;
  // Acts on a signal note that ends the game; nothing else needs heeding here.
  void HeedSignals() override;
  double SecondsSinceMidnight() override;
  void Play(const Note& note) override;

 private:
  void Wait(Nanos deadline);

  std::deque<KeyCode> keys_;
};
