// --seed: the game's random source, reseeded not from the time of day but from
// a sequence started from the seed, so that a session with the same keys
// replays exactly (the same arenas, exchanges, quotes, knockouts and finishers).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/random_source.h"

class ReplayRandom final : public RandomSource {
 public:
  explicit ReplayRandom(std::uint64_t seed) : next_(seed) {}

  float Next() override { return random_.Next(); }
  // Ignores the time of day: takes the next value of the seed's sequence.
  void Reseed(double secondsSinceMidnight) override;

 private:
  SeededRandom random_;
  std::uint64_t next_;
};

// The seed of stream `stream` of `seed`: neighbouring seeds and neighbouring
// streams give unrelated values (as --simulate's pairings each draw from one).
std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream);

// A seed as written on the command line: a whole number from 0 to 2^64 - 1.
std::optional<std::uint64_t> ParseSeed(std::string_view text);
