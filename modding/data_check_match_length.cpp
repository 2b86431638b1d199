#include "modding/data_check_match_length.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "console/cp437.h"
#include "console/delay.h"
#include "console/random_source.h"
#include "console/tone_string.h"
#include "core/exchange.h"
#include "core/fighter_file.h"
#include "modding/roster_list.h"
#include "screens/speed_screen.h"

namespace {
using Seconds = std::chrono::duration<double>;

constexpr int kSpeed486 = 2;  // the speed screen's choice 2
// The waits of the hit animations: 18 beats for a hit from the left, 16 from the right.
constexpr int kLeftHitBeats = 18;
constexpr int kRightHitBeats = 16;
// Matches played where the lives and damages alone cannot tell, and how many
// exchanges a match may take before it is held to be stuck.
constexpr int kSampleMatches = 16;
// How long the sample may take in all: a mean of four hours, and "more than"
// past that.
constexpr Seconds kSampleBudget = kSampleMatches * std::chrono::hours(4);

Seconds TonesLength(std::string_view tones) {
  TonePlayer player;
  Seconds length{0};
  for (const Note& note : ParseToneString(tones, player)) length += note.sounding + note.silent;
  return length;
}

Seconds Ticks(float n) {
  return std::chrono::duration_cast<Seconds>(DelayTicks(n) * kDelayTick);
}

std::string Number(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string Duration(Seconds time) {
  const double hours = time.count() / 3600;
  if (hours < 48) return Number(hours, hours < 10 ? 1 : 0) + " hours";
  return Number(hours / 24, 0) + " days";
}

std::string Pairing(const Fighter& left, const Fighter& right) {
  return "a match of " + Cp437ToUtf8(left.name) + " against " + Cp437ToUtf8(right.name);
}

// The mean length of a few matches played by the exchange rule. The sample
// stops once it has taken four hours a match: its mean is then more than that.
struct Sample {
  Seconds mean{0};
  double hits = 0;
  bool atLeast = false;
};
Sample PlaySample(const Fighter& leftFighter, const Fighter& rightFighter, const HitTimes& times) {
  SeededRandom random;
  Sample sample;
  Seconds total{0};
  long hits = 0;
  int played = 0;
  for (; played < kSampleMatches && total <= kSampleBudget; ++played) {
    Fighter left = leftFighter;
    Fighter right = rightFighter;
    long unchanged = 0;
    while (left.life > 0 && right.life > 0 && unchanged < kStuckExchanges &&
           total <= kSampleBudget) {
      const float leftLife = left.life;
      const float rightLife = right.life;
      switch (RollExchange(random, left, right)) {
        case ExchangeHit::kLeft:
          right.life = right.life - left.damage;
          total += times.left;
          ++hits;
          break;
        case ExchangeHit::kRight:
          left.life = left.life - right.damage;
          total += times.right;
          ++hits;
          break;
        case ExchangeHit::kNone:
          break;
      }
      unchanged = (left.life == leftLife && right.life == rightLife) ? unchanged + 1 : 0;
    }
  }
  sample.atLeast = played < kSampleMatches || total > kSampleBudget;
  sample.mean = total / std::max(played, 1);
  sample.hits = static_cast<double>(hits) / std::max(played, 1);
  return sample;
}
}  // namespace

double HitsToKnockOut(float life, float damage) {
  // As the game counts: each hit takes the damage off in single precision, so
  // a hit takes off a whole number of the smallest steps a life of that size
  // can change by. Those steps are the same from one power of 2 to the next,
  // so the hits are counted a power of 2 at a time.
  double hits = 0;
  float rest = life;
  while (rest > 0) {
    const float step = rest - (rest - damage);
    if (step <= 0) return std::numeric_limits<double>::infinity();
    int exponent = 0;
    std::frexp(rest, &exponent);
    const double low = std::ldexp(1.0, exponent - 1);
    // Every hit counted here starts where taking the damage off stays inside
    // the power of 2; one that leaves it is rounded finer, and taken alone.
    const double room = static_cast<double>(rest) - low - static_cast<double>(damage);
    const double count = room < 0 ? 1.0 : std::floor(room / step) + 1;
    hits += count;
    rest = count == 1 ? rest - damage : static_cast<float>(rest - count * step);
  }
  return hits;
}

HitTimes HitTimesAt486() {
  const DelaySettings delays = SettingsForChoice(kSpeed486);
  const Seconds beat = Ticks(delays.hitStep / 1.2f);
  const Seconds pause = Ticks(delays.exchangePause);
  return {kLeftHitBeats * beat + TonesLength("l25 o4 c") + pause,
          kRightHitBeats * beat + TonesLength("l25 o3 c") + pause};
}

std::vector<std::string> LongMatchWarnings(const std::vector<Fighter>& fighters,
                                           Seconds longerThan) {
  const HitTimes times = HitTimesAt486();
  const Seconds shortest = std::min(times.left, times.right);
  const Seconds longest = std::max(times.left, times.right);
  const std::string perHit =
      " at about " + Number((times.left + times.right).count() / 2, 2) + " seconds a hit";
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    for (std::size_t j = i; j < fighters.size(); ++j) {
      const Fighter& left = fighters[i];
      const Fighter& right = fighters[j];
      const double leftNeeds = HitsToKnockOut(right.life, left.damage);
      const double rightNeeds = HitsToKnockOut(left.life, right.damage);
      // The winner lands at least its hits, and both together at most one fewer
      // than the two of theirs.
      const double fewest = std::min(leftNeeds, rightNeeds);
      const double most = std::max(leftNeeds + rightNeeds - 1, 0.0);
      if (most * longest <= longerThan) continue;
      if (fewest * shortest > longerThan) {
        warnings.push_back(Pairing(left, right) + " lasts at least " + Duration(fewest * shortest) +
                           " at \"486\": the winner must land " + Number(fewest, 0) +
                           " hits or more" + perHit);
        continue;
      }
      const Sample sample = PlaySample(left, right, times);
      if (sample.mean <= longerThan) continue;
      warnings.push_back(Pairing(left, right) + " is expected to last " +
                         (sample.atLeast ? "more than " : "about ") + Duration(sample.mean) +
                         " at \"486\": " + (sample.atLeast ? "over " : "about ") +
                         Number(sample.hits, 0) + " hits" + perHit);
    }
  }
  return warnings;
}

std::vector<std::string> DayLongMatchWarnings(const std::string& dataPath) {
  std::vector<Fighter> fighters;
  try {
    for (const FighterRecord& record : LoadRosterRecords(dataPath)) {
      Fighter fighter = NamedFighter(record.name);
      fighter.life = record.life;
      fighter.speed = record.speed;
      fighter.damage = record.damage;
      fighters.push_back(fighter);
    }
  } catch (const DataFileStop&) {
    return {};
  }
  return LongMatchWarnings(fighters, std::chrono::hours(24));
}
