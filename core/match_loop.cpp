/*
 * Plays one match on the caller's SelectionState: it settles names and colours, rolls exchanges
 * until a life reaches 0 or less, then shows the knockout and returns to the selection screen.
 * Lives, names and colours are changed in the state itself, and scores and wins add up there from
 * match to match. The optional watcher hears of the start, the knockout and the end, in that
 * order, unless the match is stopped as stuck.
 */
#include "core/match_loop.h"

#include <string>

#include "core/exchange.h"
#include "core/fighter_file.h"
#include "core/roster.h"
#include "match/hit_animations.h"
#include "match/knockouts.h"
#include "match/match_intro.h"
#include "match/score_display.h"
#include "screens/selection_screen.h"

// Colours 1 to 7 and 9 to 15 swap with their partner 8 away: 4 gives 12 and 12 gives 4. 16 gives
// 8, and values outside 1 to 16 come back unchanged.
int ClashColor(int color) {
  if (color == 8) return 7;  // not 0: the right fighter would vanish on black
  if (color >= 1 && color <= 7) return color + 8;
  if (color >= 9 && color <= 16) return color - 8;
  return color;
}

void RunMatch(Console& con, const std::string& dataPath, SelectionState& state) {
  Fighter& left = state.left;
  Fighter& right = state.right;
  const DelaySettings& delays = state.delays;

  // Names must be settled before the loading below, and they stay settled in the state after the
  // match.
  if (left.name == "Random") ResolveRandom(con, left.name);
  if (right.name == "Random") ResolveRandom(con, right.name);
  LoadFighter(con, dataPath, left);
  LoadFighter(con, dataPath, right);
  // Compared only after both fighters are loaded, as the colours come with them. Only the right
  // side ever gives way.
  if (left.color == right.color) right.color = ClashColor(right.color);
  if (con.matchWatcher != nullptr) con.matchWatcher->MatchStarted(left.name, right.name);

  ClearScreen(con);
  PlayMatchIntro(con, left.life, right.life, state.leftScore, state.rightScore, left.name,
                 right.name, delays.sceneStep, delays.arenaStep, left.color, right.color);
  ReseedFromClock(con);

  // The data file's limits keep every match able to end; should a match still
  // go this many exchanges in a row without a life changing, it is stuck, and
  // the game stops rather than roll for ever.
  long stuckExchanges = 0;
  long exchanges = 0;
  while (left.life > 0 && right.life > 0) {
    ++exchanges;
    // A run of tied exchanges neither draws nor waits: signals are heard here.
    HeedSignals(con);
    // Counted before the roll, so kStuckExchanges exchanges without a change are allowed and the
    // next one throws before it is rolled.
    if (++stuckExchanges > kStuckExchanges) {
      throw MatchStuck("the match of " + Cp437ToUtf8(left.name) + " against " +
                       Cp437ToUtf8(right.name) + " went " + std::to_string(kStuckExchanges) +
                       " exchanges without a life changing, and was stopped");
    }
    // The lives themselves are compared, not the hit: a hit of 0 damage, or one too small for a
    // float to show (100000000 - 1 stays 100000000), still counts towards a stuck match.
    const float leftLifeBefore = left.life;
    const float rightLifeBefore = right.life;
    const ExchangeHit hit = RollExchange(con.random, left, right);
    if (hit == ExchangeHit::kLeft) {
      AnimateLeftHit(con, delays.hitStep, left.color, right.color, left.attack);
      // The life is lowered before the bars are drawn, so they show the result of this hit; the
      // new score appears only after the pause.
      right.life = right.life - left.damage;
      DrawLifeBars(con, left.life, right.life, left.color, right.color);
      state.leftScore = state.leftScore + 200;
      Delay(con, delays.exchangePause);
      DrawScores(con, state.leftScore, state.rightScore, left.color, right.color);
    }
    if (hit == ExchangeHit::kRight) {
      AnimateRightHit(con, delays.hitStep, left.color, right.color, right.attack);
      left.life = left.life - right.damage;
      DrawLifeBars(con, left.life, right.life, left.color, right.color);
      state.rightScore = state.rightScore + 200;
      Delay(con, delays.exchangePause);
      DrawScores(con, state.leftScore, state.rightScore, left.color, right.color);
    }
    if (left.life != leftLifeBefore || right.life != rightLifeBefore) stuckExchanges = 0;
  }

  // Stays empty when the lives are equal. A roll lowers at most one life and the loop ends at the
  // first to reach 0, so that takes lives already at 0 or less at the start, and then both
  // knockouts below play.
  const std::string winner = left.life > right.life   ? left.name
                             : right.life > left.life ? right.name
                                                      : std::string();
  if (con.matchWatcher != nullptr) con.matchWatcher->KnockedOut(winner);
  if (left.life <= 0) {
    KnockOutLeft(con, delays.koPause, delays.koStep, left.quote, left.color, right.color, left.life,
                 right.life, right.name);
  }
  if (right.life <= 0) {
    KnockOutRight(con, delays.koPause, delays.koStep, right.quote, left.color, right.color,
                  left.life, right.life, left.name);
  }

  if (con.matchWatcher != nullptr)
    con.matchWatcher->MatchEnded({left.name, right.name, winner, exchanges});
  ClearScreen(con);
  // Counted before the selection screen is drawn, so that it shows the new totals. Equal lives add
  // no win.
  if (left.life > right.life) state.leftWins = state.leftWins + 1;
  if (right.life > left.life) state.rightWins = state.rightWins + 1;
  DrawSelectionScreen(con, left, right, state.leftWins, state.rightWins);
  SetColor(con, 11);
  LoadFighter(con, dataPath, left);
  LoadFighter(con, dataPath, right);
}
