#pragma once
// LevelStars: the one to three stars of a won level, from the castle's health left at the end
// (all of it: three; more than half: two; else one), and each level's best in the preference
// store under "stars-<level>" (absent until the level is first won).
//
//   const int best = LevelStars::Record(level, LevelStars::Rate(base.health, base.fullHealth));
#include <string>

namespace VellTemplate {

class LevelStars {
 public:
  static constexpr int kMaxStars = 3;

  // 1 to 3 for a won level; a castle with no full health to measure against counts as whole.
  static int Rate(float healthLeft, float fullHealth);
  static std::string Key(int level);
  // The level's best so far, 0 when never won; a damaged store's value is taken into 0-3.
  static int Best(int level);
  // Keeps the better of `stars` and the level's best, saves it at once, and returns it.
  static int Record(int level, int stars);
};

}  // namespace VellTemplate
