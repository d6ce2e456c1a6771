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
    ASSERT_LT(n, 30);
    sawMin |= n == 1;
    sawMaxMinusOne |= n == 29;
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(Random::Range(5, 5), 5);
}
