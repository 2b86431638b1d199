// What someone watching the game may be told of its matches, for the logs a
// watcher keeps (a cast's markers, the results log). The game tells it and
// goes on: nothing the game shows, plays or waits depends on it.
#pragma once

#include <string>

struct MatchResult {
  std::string left;  // the fighters' names, code page 437
  std::string right;
  std::string winner;  // empty when neither won
  long exchanges = 0;  // exchanges rolled, hits and misses alike
};

class MatchWatcher {
 public:
  virtual ~MatchWatcher() = default;
  // Before the match's first frame: the fighters as resolved from "Random".
  virtual void MatchStarted(const std::string& left, const std::string& right) = 0;
  // Before the knockout's first frame.
  virtual void KnockedOut(const std::string& winner) = 0;
  // Once the knockout and its finisher have played, before the selection screen.
  virtual void MatchEnded(const MatchResult& result) = 0;
};
