/*
 * Turns the castle's health into stars and keeps each level's highest count; Record goes through
 * Best, so a worse replay leaves the stored figure as it was.
 */
#include "game/state/LevelStars.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Prefs.h"

namespace VellTemplate {

int LevelStars::Rate(float healthLeft, float fullHealth) {
  if (!(fullHealth > 0) || !std::isfinite(fullHealth)) return kMaxStars;
  if (healthLeft >= fullHealth) return kMaxStars;
  // Exactly half earns one star: 50 of 100 falls through, 51 gives two.
  if (healthLeft > fullHealth / 2) return 2;
  return 1;
}

std::string LevelStars::Key(int level) { return "stars-" + std::to_string(level); }

int LevelStars::Best(int level) { return std::clamp(engine::Prefs::GetInt(Key(level), 0), 0, kMaxStars); }

int LevelStars::Record(int level, int stars) {
  const int best = std::max(Best(level), std::clamp(stars, 1, kMaxStars));
  engine::Prefs::SetInt(Key(level), best);
  engine::Prefs::Save();  // a win's stars survive a crash or a killed app
  return best;
}

}  // namespace VellTemplate
