// The game's random generator: a fixed state at start, so the draws before the
// first reseed are the same on every run, and numbers that are exact floats in
// [0, 1), so INT(r x k) never reaches k.
#pragma once

#include <cstdint>

#include "console/ports.h"

class SeededRandom final : public RandomSource {
 public:
  float Next() override;
  void Reseed(double secondsSinceMidnight) override;

 private:
  static constexpr std::uint64_t kInitialState = 0x42524157'4C4F4D41ull;  // "BRAWLOMA"
  std::uint64_t state_ = kInitialState;
};
