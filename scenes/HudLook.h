#pragma once
// HudLook: what every HUD element looks like — its sprite, its tint and the symbol drawn on it.
// The one place the HUD's art is chosen; the builders only name the element's role.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Sprite.h"

enum class HudIcon {
  Dim, Window, Card, TitleRibbon,
  StartButton, GreenButton, BlueButton, GoldButton, RedButton, GreyButton, PlainButton,
  BarBack, LightBarBack, LevelProgressFill, BossHealthFill, EnergyFill, NewSoldierFill,
  CoinPanel, Coin, Settings, Restart, Close, EnemiesIcon, BossIcon, EnergyIcon, DoubleEnergy, SoldierIcon,
  ObstacleButton, PowerUpButton, SelectionFrame, Cover, Lock,
  Ditch, SandBag, RazorWire, Freeze, LavaRock, MeteorRain, Aircraft, MissileLauncher, BalloonBomber,
  StarEmpty, StarFilled, ToggleOn, ToggleOff, ToggleKnob, AdBadge, Hand, Showcase, Shine,
};

struct HudLook {
  engine::ui::Sprite sprite;
  glm::vec4 color{1};
  std::string symbol;  // drawn over the sprite; empty for none
  glm::vec4 symbolColor{1};
};

// `size` is the element's size in canvas units (rounded shapes keep their corners round).
HudLook LookFor(HudIcon icon, glm::vec2 size);
