#include "game/state/LevelBests.h"

#include <algorithm>

#include "engine/storage/Prefs.h"

namespace VellTemplate {

std::string LevelBests::Key(std::string_view stat, int level) {
  return "best-" + std::string(stat) + "-" + std::to_string(level);
}

int LevelBests::Best(std::string_view stat, int level) {
  const int best = engine::Prefs::GetInt(Key(stat, level), -1);
  return best < 0 ? -1 : best;
}

LevelBests::Result LevelBests::Record(std::string_view stat, int level, int value, Better better) {
  value = std::max(value, 0);
  const int old = Best(stat, level);
  const bool isNew = old < 0 || (better == Better::More ? value > old : value < old);
  if (!isNew) return {old, false};
  engine::Prefs::SetInt(Key(stat, level), value);
  return {value, true};
}

}  // namespace VellTemplate
