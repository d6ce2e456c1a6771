#pragma once
// EnemyModels: the bodies of the enemy kinds and of the giant, as humanoid plans. The kinds, in
// the order the game meets them: "BASIC" (an ochre raider with a club), "ZOMBIE", "SOLDIER" (an enemy
// rifleman in crimson), "ROBOT", "DARTH VADER" (the dark lord, a hooded sorcerer with a staff); the boss is
// "GIANT", an ogre about three times their height.
#include <string>
#include <string_view>
#include <vector>

#include "art/models/Humanoid.h"

namespace art {

class EnemyModels {
 public:
  static constexpr const char* kBoss = "GIANT";

  static const std::vector<std::string>& Kinds();
  static bool IsKind(std::string_view kind);  // a regular kind or the boss
  // The plan of a kind; an unknown kind gives the plan of "BASIC".
  static HumanoidPlan Plan(std::string_view kind);
};

}  // namespace art
