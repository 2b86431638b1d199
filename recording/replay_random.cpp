#include "recording/replay_random.h"

#include <charconv>

namespace {
// A day in microseconds: each value of the sequence is a time of day, the very
// kind of value the game would otherwise take from the clock.
constexpr std::uint64_t kMicrosPerDay = 86'400'000'000ull;
constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;

// splitmix64's mix: neighbouring inputs give unrelated outputs.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void ReplayRandom::Reseed(double) {
  // splitmix64 steps.
  next_ += kGoldenGamma;
  random_.Reseed(static_cast<double>(Mix(next_) % kMicrosPerDay) / 1e6);
}

std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream) {
  return Mix(seed ^ Mix((stream + 1) * kGoldenGamma));
}

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t seed = 0;
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}
