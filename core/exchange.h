// The exchange rule: both sides roll, the higher roll lands a hit. The match
// loop and the balance tools decide every exchange here, so a change to the
// rule changes the game and the tools alike.
#pragma once

#include <limits>

#include "console/ports.h"
#include "stage/fighter.h"

// Who lands the hit of one exchange. Equal rolls land nothing.
enum class ExchangeHit { kNone, kLeft, kRight };

// Rolls one exchange: each side rolls NextRandom x 200 plus its speed plus half
// its remaining life, the left side taking the first draw.
ExchangeHit RollExchange(RandomSource& random, const Fighter& left, const Fighter& right);

// Exchanges in a row without a life changing after which a match is stuck,
// on screen and in the quiet match alike. With the data file's limits a match
// of valid fighters never comes near it.
inline constexpr long kStuckExchanges = 100000;

// A match by the exchange rule alone, as the match loop plays it but without
// drawing or waiting: from the fighters' lives until one is 0 or below.
struct QuietMatch {
  ExchangeHit winner = ExchangeHit::kNone;  // kNone when the lives end equal
  long exchanges = 0;
  bool endless = false;  // stopped after kStuckExchanges that changed nothing
  bool tooLong = false;  // stopped after `mostExchanges` exchanges in all
};
QuietMatch PlayQuietMatch(RandomSource& random, const Fighter& left, const Fighter& right,
                          long mostExchanges = std::numeric_limits<long>::max());
