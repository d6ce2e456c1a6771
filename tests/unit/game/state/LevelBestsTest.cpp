#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "game/state/LevelBests.h"

using VellTemplate::LevelBests;
using Better = LevelBests::Better;

// One level's runs in order: counts keep their highest, the time its lowest; the first run of a
// level sets every best, an equal one is no new best, and a damaged negative best counts as none.
TEST(LevelBests, KeepTheBetterFigureOfEachStatisticPerLevel) {
  engine::Prefs::DeleteAll();
  const struct {
    const char* stat;
    Better better;
    int value;
    int best;
    bool isNew;
  } runs[] = {
      {"guards", Better::More, 12, 12, true}, {"guards", Better::More, 7, 12, false},
      {"guards", Better::More, 12, 12, false}, {"guards", Better::More, 30, 30, true},
      {"time", Better::Less, 95, 95, true},    {"time", Better::Less, 120, 95, false},
      {"time", Better::Less, 0, 0, true},      {"ditch", Better::More, 0, 0, true},
      {"ditch", Better::More, -4, 0, false},  // a negative figure is taken as nothing
  };
  for (const auto& r : runs) {
    const LevelBests::Result result = LevelBests::Record(r.stat, 3, r.value, r.better);
    EXPECT_EQ(result.best, r.best) << r.stat << " " << r.value;
    EXPECT_EQ(result.isNew, r.isNew) << r.stat << " " << r.value;
  }
  EXPECT_EQ(engine::Prefs::GetInt("best-guards-3"), 30);
  EXPECT_EQ(engine::Prefs::GetInt("best-time-3"), 0);
  EXPECT_EQ(LevelBests::Best("guards", 4), -1) << "each level has its own";

  engine::Prefs::SetInt("best-coins-3", -20);
  EXPECT_EQ(LevelBests::Best("coins", 3), -1);
  EXPECT_TRUE(LevelBests::Record("coins", 3, 5, Better::More).isNew);
  engine::Prefs::DeleteAll();
}
