#pragma once
// KillCause: what ended an enemy, for the level's statistics: the guards' bullets, a ditch, a
// shattered freeze, or one of the power-ups.
#include <array>
#include <cstddef>
#include <string_view>

enum class KillCause { Guards, Ditch, Shatter, LavaRock, MeteorRain, Aircraft, MissileLauncher, BalloonBomber };

inline constexpr std::size_t kKillCauseCount = 8;

// The cause's name in save keys, scripts and the end screen's rows ("guards", "lavaRock", ...).
inline std::string_view KillCauseName(KillCause cause) {
  constexpr std::array<std::string_view, kKillCauseCount> kNames{
      "guards", "ditch", "shatter", "lavaRock", "meteorRain", "aircraft", "missileLauncher", "balloonBomber"};
  return kNames[static_cast<std::size_t>(cause)];
}
