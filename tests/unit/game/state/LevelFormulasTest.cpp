/*
 * Checks the static functions that turn a level number into a kill count, an enemy speed and a
 * spawner index, with no scene running. The tables include the largest and smallest int, where
 * plain int arithmetic could overflow.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(LevelFormulas, RequiredKillsClampForEveryLevelNumber) {
  // 50 + 8 x (level - 1), held between 50 and 250: level 25 gives 242 and level 26 reaches 250
  // exactly.
  const struct {
    int level;
    int kills;
  } cases[] = {{1, 50}, {2, 58}, {10, 122}, {20, 202}, {25, 242}, {26, 250}, {1000, 250},
               // Damaged level numbers: nothing wraps round.
               {0, 50}, {-3, 50}, {kMax, 250}, {kMin, 50}};
  for (const auto& c : cases) EXPECT_EQ(LevelData::RequiredEnemyAmountFor(c.level), c.kills) << "level " << c.level;
}

TEST(LevelFormulas, EnemySpeedClampsBetweenFourAndFive) {
  // 4 + 0.05 x level, held between 4 and 5, so level 20 is the first at full speed.
  const struct {
    int level;
    float speed;
  } cases[] = {{1, 4.05f}, {10, 4.5f}, {19, 4.95f}, {20, 5}, {100, 5}, {kMax, 5}, {0, 4}, {-3, 4}, {kMin, 4}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(VellTemplate::LevelManager::EnemySpeedFor(c.level, false, 7), c.speed) << "level " << c.level;
}

TEST(LevelFormulas, CreativeSpeedIgnoresTheLevelButIsClamped) {
  using VellTemplate::LevelManager;
  EXPECT_FLOAT_EQ(LevelManager::EnemySpeedFor(1, true, 7), 5);
  EXPECT_FLOAT_EQ(LevelManager::EnemySpeedFor(30, true, 4.25f), 4.25f);
  EXPECT_FLOAT_EQ(LevelManager::EnemySpeedFor(30, true, 1), 4);
  // Comparisons with NaN are false, so a plain clamp could let it through; the lower limit is
  // expected instead.
  EXPECT_FLOAT_EQ(LevelManager::EnemySpeedFor(30, true, std::nanf("")), 4);
}

TEST(LevelFormulas, SpawnerIndexWrapsRoundTheSpawners) {
  // A C++ remainder keeps the dividend's sign: level 0 with 4 spawners gives -1 % 4 = -1, and
  // adding 4 makes it 3.
  const struct {
    int level;
    int spawners;
    int index;
  } cases[] = {{1, 4, 0}, {4, 4, 3}, {5, 4, 0}, {6, 3, 2}, {7, 1, 0},
               {kMax, 4, static_cast<int>((std::int64_t{kMax} - 1) % 4)},
               // Below level 1 the count goes on backwards instead of turning negative.
               {0, 4, 3}, {-3, 4, 0}, {kMin, 3, static_cast<int>(((std::int64_t{kMin} - 1) % 3 + 3) % 3)},
               // No spawners: index 0, which the caller finds missing.
               {5, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelData::SpawnerIndexFor(c.level, c.spawners), c.index) << "level " << c.level << ", " << c.spawners;
}

}  // namespace
