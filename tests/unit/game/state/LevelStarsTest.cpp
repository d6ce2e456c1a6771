#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/state/LevelStars.h"

using VellTemplate::LevelStars;

TEST(LevelStars, RatesTheWinByTheShareOfTheCastleLeft) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float left, full;
    int stars;
  } cases[] = {
      {5, 5, 3},    {4.99f, 5, 2}, {2.6f, 5, 2}, {2.5f, 5, 1},  // exactly half is not more than half
      {0.1f, 5, 1}, {0, 5, 1},     {-3, 5, 1},                    // a win is worth one star at least
      {6, 5, 3},                                                  // healed past its start
      {3, 0, 3},    {3, nan, 3},   {3, -1, 3},                    // nothing to measure against: whole
      {nan, 5, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelStars::Rate(c.left, c.full), c.stars) << c.left << " of " << c.full;
}

TEST(LevelStars, KeepsEachLevelsBestAndTakesADamagedStoreIntoRange) {
  engine::Prefs::DeleteAll();
  EXPECT_EQ(LevelStars::Best(4), 0);
  EXPECT_FALSE(engine::Prefs::HasKey("stars-4"));
  EXPECT_EQ(LevelStars::Record(4, 2), 2);
  EXPECT_EQ(LevelStars::Record(4, 1), 2);
  EXPECT_EQ(LevelStars::Record(4, 3), 3);
  EXPECT_EQ(LevelStars::Record(5, 1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("stars-4"), 3);
  EXPECT_EQ(engine::Prefs::GetInt("stars-5"), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("stars-6"));

  engine::Prefs::SetInt("stars-7", 99);
  engine::Prefs::SetInt("stars-8", -5);
  EXPECT_EQ(LevelStars::Best(7), 3);
  EXPECT_EQ(LevelStars::Best(8), 0);
  EXPECT_EQ(LevelStars::Record(8, 0), 1);  // out-of-range counts from the caller are taken into 1-3
  engine::Prefs::DeleteAll();
}
