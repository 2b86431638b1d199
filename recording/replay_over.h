// The end of a replay, thrown from wherever the replay learns of it.
#pragma once

#include <stdexcept>

// The replay is over: its keys are used up, or the player pressed Esc. The
// game ends there with its closing line, as it would after Esc.
class ReplayOver : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
