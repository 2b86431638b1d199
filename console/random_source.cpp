#include "console/random_source.h"

#include <cmath>

float SeededRandom::Next() {
  // splitmix64: every state gives a well-mixed output.
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // 24 bits: a multiple of 2^-24 below 1, exactly representable as a float.
  return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

void SeededRandom::Reseed(double secondsSinceMidnight) {
  // Keep the clock's full resolution: microseconds since midnight.
  const auto micros = static_cast<std::uint64_t>(std::llround(secondsSinceMidnight * 1e6));
  state_ = kInitialState ^ (micros * 0xD1B54A32D192ED03ull);
}
