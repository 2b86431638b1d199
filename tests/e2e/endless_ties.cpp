// For the terminal tests only, linked into brawlomatic_endless_ties in place of
// app/played_ports.cpp and never into the game: every draw is the same, so two
// fighters of one kind (both sides "Random" draw the same one) tie on every
// exchange, and each exchange takes a little while, so the match rolls for
// seconds without a wait.
#include <time.h>

#include <memory>

#include "app/played_ports.h"
#include "console/ports.h"

namespace {

class SameDraws final : public RandomSource {
 public:
  float Next() override { return 0.5f; }
  void Reseed(double) override {}
};

// The terminal's clock, with every heed of the signals slowed by 50 µs.
class SlowHeeding final : public Clock {
 public:
  explicit SlowHeeding(Clock& clock) : clock_(clock) {}
  Nanos Now() override { return clock_.Now(); }
  void SleepUntil(Nanos deadline) override { clock_.SleepUntil(deadline); }
  double SecondsSinceMidnight() override { return clock_.SecondsSinceMidnight(); }
  void HeedSignals() override {
    const timespec pause{0, 50'000};
    nanosleep(&pause, nullptr);
    clock_.HeedSignals();
  }

 private:
  Clock& clock_;
};

}  // namespace

RandomSource& PlayedRandom(RandomSource&) {
  static SameDraws sameDraws;
  return sameDraws;
}

Clock& PlayedClock(Clock& session) {
  static std::unique_ptr<SlowHeeding> slowHeeding;
  slowHeeding = std::make_unique<SlowHeeding>(session);
  return *slowHeeding;
}
