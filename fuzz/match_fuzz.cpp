// A whole match on the test Console between two fuzzed records, with a fuzzed
// sequence of random draws: when both records load, the match must end, after
// a number of exchanges and beats bounded by the fighters' lives and damages.
//
// Input: the left and right roster places (a byte each), the left record's
// items after its name (a length byte, then the bytes), the right record's
// likewise, then the draws (two bytes each, as a fraction of 65536). When the
// draws run out, the test Console's own seeded generator goes on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/exchange.h"
#include "core/fighter_file.h"
#include "core/match_loop.h"
#include "core/roster.h"
#include "screens/speed_screen.h"
#include "support/test_console.h"

namespace {
void Require(bool holds) {
  if (!holds) std::abort();
}

const std::string kPath = "fuzzed.dat";
// A match of more hits than this is not played: it would end (the limits see
// to that) but take the fuzzer minutes at 10 million hits.
constexpr float kMostHits = 400;
// Generous bounds on the beats: a hit's animation, and everything else of a
// match (intro, knockout, finisher, the selection screen after it).
constexpr long kWaitsPerHit = 200;
constexpr long kWaitsBesideHits = 20000;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string Bytes(std::size_t count) {
    count = std::min(count, size_ - pos_);
    std::string bytes(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return bytes;
  }
  bool Empty() const { return size_ - pos_ < 2; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The most hits of `damage` the fighter with `life` can take before it is
// knocked out. Each hit lowers the life by the damage less at most half a
// unit in the last place of the life (2^-24 of it): the data file's limits
// keep that below the damage, which is why every match ends.
float HitsToKnockOut(float life, float damage) {
  if (life <= 0) return 0;
  const float leastLoss = damage - life * 0x1p-24f;
  Require(leastLoss > 0);
  return std::ceil(life / leastLoss) + 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  const std::string leftName = RosterEntry(1 + input.Byte() % (kRosterSize - 1));
  const std::string rightName = RosterEntry(1 + input.Byte() % (kRosterSize - 1));
  const std::string leftItems = input.Bytes(input.Byte());
  const std::string rightItems = input.Bytes(input.Byte());

  TestConsole t;
  t.record = false;
  t.dataFiles[kPath] = "\"Random\",0,0,0,\"?\",\"??\",\"???\",7,\"????\"\n\"" + leftName + "\"," +
                       leftItems + "\n\"" + rightName + "\"," + rightItems + "\n";
  while (!input.Empty()) {
    const unsigned draw = input.Byte() | (unsigned{input.Byte()} << 8);
    t.draws.push_back(static_cast<float>(draw) / 65536.0f);
  }

  SelectionState state;
  state.left = NamedFighter(leftName);
  state.right = NamedFighter(rightName);
  state.delays = SettingsForChoice(1 + (size % 3));
  try {
    Fighter left = state.left;
    Fighter right = state.right;
    LoadFighter(t.con, kPath, left);
    LoadFighter(t.con, kPath, right);
    const float hits =
        HitsToKnockOut(left.life, right.damage) + HitsToKnockOut(right.life, left.damage);
    if (hits > kMostHits) return 0;

    RunMatch(t.con, kPath, state);
    const long landed = static_cast<long>((state.leftScore + state.rightScore) / 200);
    Require(landed <= static_cast<long>(hits));
    Require(t.heeds <= (landed + 1) * (kStuckExchanges + 1));
    Require(t.waits <= kWaitsPerHit * landed + kWaitsBesideHits);
  } catch (const DataFileStop&) {
    // Refused: the game would stop with a message.
  } catch (const MatchStuck&) {
    // The safety net: only a fuzzed draw sequence that ties on and on gets here.
  }
  return 0;
}
