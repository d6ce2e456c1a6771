/*
 * Checks the seeded random generator: equal seeds repeat a sequence, ranges keep to their bounds,
 * and draws made inside a cosmetic scope leave the game's sequence alone. The generator is static
 * state shared by the tests, so each one seeds it before drawing.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using engine::Random;

TEST(Random, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0.4f, 2.0f));
  Random::Seed(42);
  for (float v : first) EXPECT_EQ(Random::Range(0.4f, 2.0f), v);
}

TEST(Random, RangesStayInBounds) {
  Random::Seed(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    float f = Random::Range(3.0f, 7.0f);
    ASSERT_GE(f, 3.0f);
    ASSERT_LE(f, 7.0f);
    int n = Random::Range(1, 30);
    ASSERT_GE(n, 1);
    // The integer range excludes its upper end, so 29 is the largest draw from (1, 30); the float
    // check above tolerates 7.0 itself.
    ASSERT_LT(n, 30);
    sawMin |= n == 1;
    sawMaxMinusOne |= n == 29;
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, CosmeticDrawsLeaveTheGameSequenceWhereItWas) {
  Random::Seed(9);
  const std::uint32_t a = Random::Next(), b = Random::Next();
  Random::Seed(9);
  // One draw puts the game's sequence just before b, and the hundred cosmetic draws must leave it
  // there.
  EXPECT_EQ(Random::Next(), a);
  std::uint32_t cosmetic = 0;
  {
    Random::CosmeticScope scope;
    EXPECT_TRUE(Random::IsCosmetic());
    {
      Random::CosmeticScope nested;
    }
    EXPECT_TRUE(Random::IsCosmetic()) << "the inner scope's end is not the outer's";
    for (int i = 0; i < 100; ++i) cosmetic = Random::Next();
  }
  EXPECT_FALSE(Random::IsCosmetic());
  EXPECT_EQ(Random::Next(), b);
  // Seeded with the run: a cosmetic stream repeats too.
  Random::Seed(9);
  Random::CosmeticScope scope;
  std::uint32_t again = 0;
  for (int i = 0; i < 100; ++i) again = Random::Next();
  EXPECT_EQ(again, cosmetic);
}
