#pragma once
// Tags: the short texts on scene objects (SceneObject::SetTag, CompareTag) that trigger
// callbacks use to tell what touched them. These are all the tags the game knows.
#include <array>
#include <string_view>

namespace engine::Tags {

inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Enemy = "Enemy";
inline constexpr std::string_view Guard = "Guard";
inline constexpr std::string_view Bullet = "Bullet";
inline constexpr std::string_view Ditch = "Ditch";
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view Gate = "Gate";
inline constexpr std::string_view Rocket = "Rocket";
inline constexpr std::string_view LavaRock = "LavaRock";
inline constexpr std::string_view FreezeActivator = "FreezeActivator";
inline constexpr std::string_view ObstacleParentControl = "ObstacleParentControl";
inline constexpr std::string_view ObstacleEffectArea = "ObstacleEffectArea";

inline constexpr std::array<std::string_view, 12> All = {
    Untagged, Enemy,    Guard,           Bullet,
    Ditch,    Ground,   Gate,            Rocket,
    LavaRock, FreezeActivator, ObstacleParentControl, ObstacleEffectArea};

constexpr bool IsKnown(std::string_view tag) {
  for (std::string_view known : All)
    if (known == tag) return true;
  return false;
}

}  // namespace engine::Tags
