// The exchange rule, and that the match loop and the quiet match of the
// balance tools decide every exchange alike.
#include "core/exchange.h"

#include <gtest/gtest.h>

#include <variant>

#include "console/random_source.h"
#include "core/fighter_file.h"
#include "core/match_loop.h"
#include "screens/speed_screen.h"
#include "shipped_fighters.h"
#include "support/test_console.h"

namespace {
Fighter Numbers(float life, float speed, float damage = 5) {
  Fighter fighter = NamedFighter("Test");
  fighter.life = life;
  fighter.speed = speed;
  fighter.damage = damage;
  return fighter;
}

// Given draws, in order.
class GivenDraws final : public RandomSource {
 public:
  explicit GivenDraws(std::vector<float> draws) : draws_(std::move(draws)) {}
  float Next() override { return draws_.at(next_++); }
  void Reseed(double) override {}
  std::size_t Used() const { return next_; }

 private:
  std::vector<float> draws_;
  std::size_t next_ = 0;
};
}  // namespace

TEST(RollExchange, TheHigherRollOfDrawTimes200PlusSpeedPlusHalfTheLifeHits) {
  struct Case {
    const char* what;
    float leftDraw, rightDraw;
    Fighter left, right;
    ExchangeHit hit;
  } cases[] = {
      {"the left takes the first draw", 0.9f, 0.1f, Numbers(10, 0), Numbers(10, 0),
       ExchangeHit::kLeft},
      {"the right takes the second", 0.1f, 0.9f, Numbers(10, 0), Numbers(10, 0),
       ExchangeHit::kRight},
      {"equal rolls land nothing", 0.5f, 0.5f, Numbers(10, 3), Numbers(10, 3), ExchangeHit::kNone},
      // 100 + 0 + 5 against 80 + 30 + 5.
      {"speed makes up for a lower draw", 0.5f, 0.4f, Numbers(10, 0), Numbers(10, 30),
       ExchangeHit::kRight},
      // 100 + 0 + 20 against 100 + 10 + 10: a tie.
      {"half the remaining life counts", 0.5f, 0.5f, Numbers(40, 0), Numbers(20, 10),
       ExchangeHit::kNone},
      {"a life below 0 counts against", 0.5f, 0.5f, Numbers(-10, 0), Numbers(0, 0),
       ExchangeHit::kRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GivenDraws draws({c.leftDraw, c.rightDraw});
    EXPECT_EQ(RollExchange(draws, c.left, c.right), c.hit);
    EXPECT_EQ(draws.Used(), 2u) << "every exchange takes two draws";
  }
}

TEST(PlayQuietMatch, PlaysUntilALifeIsGoneAndCountsTheExchanges) {
  // A tie, the left hits (right 10 - 4 = 6), the right hits (left 10 - 6 = 4),
  // the left hits twice (right 6 - 8 < 0).
  GivenDraws draws({0.5f, 0.5f, 0.9f, 0.1f, 0.1f, 0.9f, 0.9f, 0.1f, 0.9f, 0.1f});
  const QuietMatch match = PlayQuietMatch(draws, Numbers(10, 0, 4), Numbers(10, 0, 6));
  EXPECT_EQ(match.winner, ExchangeHit::kLeft);
  EXPECT_EQ(match.exchanges, 5);
  EXPECT_EQ(draws.Used(), 10u);
  EXPECT_FALSE(match.endless);
}

TEST(PlayQuietMatch, LivesThatStartAtZeroOrBelowFightNoExchange) {
  GivenDraws draws({});
  const QuietMatch match = PlayQuietMatch(draws, Numbers(0, 0), Numbers(-3, 0));
  EXPECT_EQ(match.exchanges, 0);
  EXPECT_EQ(match.winner, ExchangeHit::kLeft) << "0 is greater than -3";
  EXPECT_EQ(PlayQuietMatch(draws, Numbers(0, 0), Numbers(0, 0)).winner, ExchangeHit::kNone);
}

TEST(PlayQuietMatch, StopsAMatchThatCanNeverEnd) {
  struct Case {
    const char* what;
    Fighter left, right;
  } cases[] = {
      // The draw's 0-200 vanishes beside 1e11 in single precision: every roll ties.
      {"rolls that always tie", Numbers(60, 1e11f), Numbers(60, 1e11f)},
      // 40 - 1e-6 is 40 again in single precision.
      {"hits that lower nothing", Numbers(40, 0, 1e-6f), Numbers(40, 0, 1e-6f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeededRandom random;
    const QuietMatch match = PlayQuietMatch(random, c.left, c.right);
    EXPECT_TRUE(match.endless);
    EXPECT_EQ(match.exchanges, kStuckExchanges);
  }
}

// The match on screen and the quiet match, given the same draws for the
// exchanges, land the same hits: the same winner after the same exchanges.
TEST(PlayQuietMatch, DecidesAsTheMatchOnScreenDoes) {
  const std::pair<const char*, const char*> pairings[] = {
      {"Zed", "Pob"}, {"Gusk", "Tibbo"}, {"Corin", "Corin"}, {"Dime Gal", "Brack"}};
  for (const auto& [leftName, rightName] : pairings) {
    SCOPED_TRACE(std::string(leftName) + " against " + rightName);
    TestConsole t;
    SelectionState state;
    state.left.name = leftName;
    state.right.name = rightName;
    state.delays = SettingsForChoice(1);
    RunMatch(t.con, kShippedDataFile, state);

    // The draws between the reseed before the exchanges (the third: the intro
    // reseeds once for each arena) and the knockout's reseed.
    std::vector<float> rolls;
    int reseeds = 0;
    for (const TestEvent& event : t.events) {
      if (std::holds_alternative<ReseedEvent>(event)) ++reseeds;
      if (const auto* draw = std::get_if<DrawEvent>(&event); draw && reseeds == 3)
        rolls.push_back(draw->value);
    }
    ASSERT_EQ(rolls.size() % 2, 0u);

    Fighter left = NamedFighter(leftName);
    Fighter right = NamedFighter(rightName);
    LoadFighter(t.con, kShippedDataFile, left);
    LoadFighter(t.con, kShippedDataFile, right);
    GivenDraws draws(rolls);
    const QuietMatch match = PlayQuietMatch(draws, left, right);
    EXPECT_EQ(match.exchanges, static_cast<long>(rolls.size() / 2));
    EXPECT_EQ(match.winner == ExchangeHit::kLeft, state.leftWins == 1);
    EXPECT_EQ(match.winner == ExchangeHit::kRight, state.rightWins == 1);
  }
}
