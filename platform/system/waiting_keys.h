// Keys typed ahead, as every front end keeps them: in typing order, each with
// the moment it arrived, and no more of them than a full keyboard buffer holds.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

#include "console/key_code.h"
#include "console/ports.h"

// Far more keys than a player types during the longest match. Keys beyond it
// (a long paste) are not kept, as a full keyboard buffer refuses them, so that
// input cannot grow the game's memory without bound; the keys already waiting
// keep their order.
inline constexpr std::size_t kMostWaitingKeys = 4096;

struct WaitingKey {
  KeyCode key;
  Nanos arrival{0};  // on the monotonic clock
};

class WaitingKeys {
 public:
  // False when the key was refused because the buffer is full.
  bool Keep(KeyCode key, Nanos arrival) {
    if (keys_.size() >= kMostWaitingKeys) return false;
    keys_.push_back({std::move(key), arrival});
    return true;
  }
  std::optional<WaitingKey> Take() {
    if (keys_.empty()) return std::nullopt;
    WaitingKey key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }

 private:
  std::deque<WaitingKey> keys_;
};
