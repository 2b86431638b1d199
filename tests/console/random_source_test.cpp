#include "console/random_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> Draws(SeededRandom& random, int count) {
  std::vector<float> draws(static_cast<std::size_t>(count));
  for (float& draw : draws) draw = random.Next();
  return draws;
}

}  // namespace

TEST(SeededRandom, EveryRunStartsWithTheSameDraws) {
  SeededRandom first, second;
  const std::vector<float> a = Draws(first, 20);
  EXPECT_EQ(a, Draws(second, 20));
  // Not a constant either.
  EXPECT_NE(a[0], a[1]);
}

TEST(SeededRandom, DrawsLieInZeroToOneAndScaleBelowTheirBound) {
  SeededRandom random;
  random.Reseed(45296.789);
  std::vector<int> hits(200, 0);
  const int kDraws = 50000;
  int outside = 0, notExact = 0, reachesBound = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float r = random.Next();
    if (!(r >= 0.0f && r < 1.0f)) {
      ++outside;
      continue;
    }
    // A multiple of 2^-24: scaling it by a whole number k never rounds up to k.
    if (std::ldexp(r, 24) != std::floor(std::ldexp(r, 24))) ++notExact;
    for (int k = 1; k <= 200; ++k) reachesBound += std::floor(r * static_cast<float>(k)) >= k;
    ++hits[static_cast<int>(std::floor(r * 200.0f))];
  }
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(notExact, 0);
  EXPECT_EQ(reachesBound, 0);
  // Uniform: every one of 200 equal slices gets its share (250 expected, a
  // spread of about 16); a skewed generator leaves some slices far outside this.
  for (int slice = 0; slice < 200; ++slice) {
    EXPECT_GT(hits[slice], 150) << slice;
    EXPECT_LT(hits[slice], 350) << slice;
  }
}

TEST(SeededRandom, TheLargestDrawStillScalesBelowItsBound) {
  // The biggest number the generator can give: 1 - 2^-24.
  const float largest = std::nextafter(1.0f, 0.0f);
  for (int k = 1; k <= 200; ++k) EXPECT_LT(std::floor(largest * static_cast<float>(k)), k) << k;
}

TEST(SeededRandom, ReseedingChangesTheSequenceAndDependsOnTheTime) {
  SeededRandom fresh, atNoon, atNoonAgain, aMomentLater;
  atNoon.Reseed(43200.0);
  atNoonAgain.Reseed(43200.0);
  aMomentLater.Reseed(43200.01);
  const std::vector<float> start = Draws(fresh, 10);
  const std::vector<float> noon = Draws(atNoon, 10);
  EXPECT_NE(noon, start);
  EXPECT_EQ(noon, Draws(atNoonAgain, 10));
  EXPECT_NE(noon, Draws(aMomentLater, 10)) << "the clock's fraction of a second counts";
}
