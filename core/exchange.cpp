/*
 * Two rolls settle an exchange, and the quiet match repeats it on local copies, so the caller's
 * fighters keep their lives. Each hit lowers the life that feeds the next roll, so a wounded side
 * hits less often.
 */
#include "core/exchange.h"

ExchangeHit RollExchange(RandomSource& random, const Fighter& left, const Fighter& right) {
  // Separate statements fix the order of the draws; within one expression it would be unspecified.
  const float leftRoll = random.Next() * 200 + left.speed + left.life / 2;
  const float rightRoll = random.Next() * 200 + right.speed + right.life / 2;
  if (leftRoll > rightRoll) return ExchangeHit::kLeft;
  if (rightRoll > leftRoll) return ExchangeHit::kRight;
  return ExchangeHit::kNone;
}

namespace {
// A fighter's numbers without its texts: the quiet match copies a fighter for
// every match, and needs nothing but the numbers.
Fighter NumbersOf(const Fighter& fighter) {
  Fighter numbers;
  numbers.life = fighter.life;
  numbers.speed = fighter.speed;
  numbers.damage = fighter.damage;
  return numbers;
}
}  // namespace

QuietMatch PlayQuietMatch(RandomSource& random, const Fighter& leftFighter,
                          const Fighter& rightFighter, long mostExchanges) {
  Fighter left = NumbersOf(leftFighter);
  Fighter right = NumbersOf(rightFighter);
  QuietMatch match;
  long unchanged = 0;
  while (left.life > 0 && right.life > 0) {
    // Tested before the limit: a match reaching both at once is endless, not tooLong.
    if (unchanged == kStuckExchanges) {
      match.endless = true;
      return match;
    }
    if (match.exchanges == mostExchanges) {
      match.tooLong = true;
      return match;
    }
    ++match.exchanges;
    const float leftLife = left.life;
    const float rightLife = right.life;
    switch (RollExchange(random, left, right)) {
      case ExchangeHit::kLeft:
        right.life = right.life - left.damage;
        break;
      case ExchangeHit::kRight:
        left.life = left.life - right.damage;
        break;
      case ExchangeHit::kNone:
        break;
    }
    // Lives are compared, not hits: 100000 less 0.001 is still 100000 in a float, so that hit
    // counts as unchanged.
    unchanged = (left.life == leftLife && right.life == rightLife) ? unchanged + 1 : 0;
  }
  // Equal lives get here only if no exchange was played.
  if (left.life > right.life) match.winner = ExchangeHit::kLeft;
  if (right.life > left.life) match.winner = ExchangeHit::kRight;
  return match;
}
