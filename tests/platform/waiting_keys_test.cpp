// The keys typed ahead, as every front end keeps them: no more than the one
// limit (kMostWaitingKeys), which the terminal's key decoder keeps too and the
// page is told by the game.
#include "platform/system/waiting_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WaitingKeysLimit, KeysBeyondTheTerminalsLimitAreRefusedAndTheRestKeepTheirOrder) {
  WaitingKeys keys;
  for (std::size_t i = 0; i < kMostWaitingKeys + 10; ++i) {
    const bool kept =
        keys.Keep(std::string(1, static_cast<char>('a' + i % 26)), Nanos(static_cast<long>(i)));
    ASSERT_EQ(kept, i < kMostWaitingKeys) << "key " << i;
  }
  EXPECT_EQ(keys.Size(), kMostWaitingKeys);
  for (std::size_t i = 0; i < kMostWaitingKeys; ++i) {
    const auto key = keys.Take();
    ASSERT_TRUE(key);
    ASSERT_EQ(key->key, std::string(1, static_cast<char>('a' + i % 26)));
    ASSERT_EQ(key->arrival, Nanos(static_cast<long>(i)));
  }
  EXPECT_FALSE(keys.Take());
}

}  // namespace
