/*
 * Maps a HudIcon and a size to the sprite, tint and symbol that HudFactory::Paint puts on an
 * object. LookFor picks one case, and small helpers fill in the HudLook: Rounded and Round take
 * white shapes from HudShapes and colour them through the tint, while Art takes a finished picture
 * and leaves its colours alone. No state is kept here between calls; the shape textures are cached
 * in HudShapes.
 */
#include "scenes/HudLook.h"

#include <algorithm>

#include "art/icons/Icons.h"
#include "scenes/HudShapes.h"

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
// Lettering for the gold badges "2X" and "AD", where the default white would have little contrast.
constexpr glm::vec4 kInk{0.10f, 0.11f, 0.16f, 1};
constexpr glm::vec4 kNavy{0.12f, 0.15f, 0.25f, 1};
constexpr glm::vec4 kGold{1.00f, 0.78f, 0.18f, 1};
constexpr glm::vec4 kGreen{0.29f, 0.76f, 0.33f, 1};
constexpr glm::vec4 kBlue{0.22f, 0.55f, 0.95f, 1};
constexpr glm::vec4 kRed{0.89f, 0.27f, 0.24f, 1};
constexpr glm::vec4 kGrey{0.42f, 0.44f, 0.50f, 1};
constexpr glm::vec4 kCyan{0.25f, 0.85f, 1.00f, 1};
constexpr glm::vec4 kOrange{1.00f, 0.50f, 0.12f, 1};

// The radius is in canvas units, like the size. HudShapes limits it to half the shorter side, so
// 36 on an element 50 high ends up as 25.
HudLook Rounded(glm::vec2 size, float radius, glm::vec4 color, std::string symbol = {}, glm::vec4 symbolColor = kWhite) {
  return {HudShapes::RoundedRect(size, radius), color, std::move(symbol), symbolColor};
}

// Takes no size: the circle is one shared square texture, so an element that is not square shows
// an ellipse.
HudLook Round(glm::vec4 color, std::string symbol = {}, glm::vec4 symbolColor = kWhite) {
  return {HudShapes::Circle(), color, std::move(symbol), symbolColor};
}

HudLook Flat(engine::ui::Sprite sprite, glm::vec4 color) { return {sprite, color, {}, kWhite}; }

// Half the shorter side turns the ends into half circles: 400 x 80 gives 40.
float Pill(glm::vec2 size) { return std::min(size.x, size.y) * 0.5f; }

// A picture of the game's icon set, untinted.
HudLook Art(std::string_view name) { return Flat(art::Icons::Get(name), kWhite); }

}  // namespace

HudLook LookFor(HudIcon icon, glm::vec2 size) {
  switch (icon) {
    // No sprite, only a colour, which is all that HudFactory::Backdrop reads.
    case HudIcon::Dim: return Flat({}, {0, 0, 0, 0.6f});
    case HudIcon::Window: return Rounded(size, 48, kNavy);
    case HudIcon::Card: return Rounded(size, 32, {0.18f, 0.22f, 0.34f, 0.92f});
    case HudIcon::TitleRibbon: return Rounded(size, Pill(size), kGold);
    case HudIcon::StartButton: return Rounded(size, Pill(size), kGreen);
    case HudIcon::GreenButton: return Rounded(size, 36, kGreen);
    case HudIcon::BlueButton: return Rounded(size, 36, kBlue);
    case HudIcon::GoldButton: return Rounded(size, 36, kGold);
    case HudIcon::RedButton: return Rounded(size, 36, kRed);
    case HudIcon::GreyButton: return Rounded(size, 36, kGrey);
    // Alpha 0 hides the face, but Paint still adds an Image, which Button takes as its target
    // graphic.
    case HudIcon::PlainButton: return Flat({}, {1, 1, 1, 0});
    // Backs and fills take the pill radius of their own size, so their ends stay concentric: in a
    // 400 x 40 HudFactory::Bar the radii are 20 and 14, which matches the rim of 6.
    case HudIcon::BarBack: return Rounded(size, Pill(size), {0.05f, 0.06f, 0.09f, 0.82f});
    case HudIcon::LightBarBack: return Rounded(size, Pill(size), {0.92f, 0.94f, 0.97f, 0.95f});
    case HudIcon::LevelProgressFill: return Rounded(size, Pill(size), kRed);
    case HudIcon::BossHealthFill: return Rounded(size, Pill(size), {0.70f, 0.15f, 0.85f, 1});
    case HudIcon::EnergyFill: return Rounded(size, Pill(size), kCyan);
    case HudIcon::NewSoldierFill: return Rounded(size, Pill(size), kGold);
    case HudIcon::CoinPanel: return Rounded(size, Pill(size), {0.05f, 0.06f, 0.09f, 0.7f});
    case HudIcon::Coin: return Art("coin");
    case HudIcon::Settings: return Art("settings");
    case HudIcon::Restart: return Round({0.05f, 0.06f, 0.09f, 0.7f}, "\u21BB");
    case HudIcon::Close: return Round(kRed, "\u2715");
    case HudIcon::EnemiesIcon: return Round(kRed, "\u2620");
    // The purple is BossHealthFill's, written out in both cases; change the two together to keep
    // icon and bar alike.
    case HudIcon::BossIcon: return Round({0.70f, 0.15f, 0.85f, 1}, "\u2620");
    case HudIcon::EnergyIcon: return Art("energy");
    case HudIcon::DoubleEnergy: return Rounded(size, Pill(size), kGold, "2X", kInk);
    case HudIcon::SoldierIcon: return Round(kBlue, "\u2694");
    case HudIcon::ObstacleButton: return Rounded(size, 30, {0.93f, 0.94f, 0.97f, 1});
    case HudIcon::PowerUpButton: return Rounded(size, 30, {0.16f, 0.19f, 0.30f, 0.95f});
    // Radius 38 against the 30 of the obstacle and power-up buttons: a frame reaching 8 units past
    // such a button keeps an even border around its corners.
    case HudIcon::SelectionFrame: return Rounded(size, 38, kGold);
    // Cover and Lock share radius 30 with those buttons, so at the same size their corners
    // coincide.
    case HudIcon::Cover: return Rounded(size, 30, {0.05f, 0.05f, 0.08f, 0.62f});
    case HudIcon::Lock: return Rounded(size, 30, {0.05f, 0.05f, 0.08f, 0.78f}, "\u2716", kGrey);
    case HudIcon::Ditch: return Art("ditch");
    case HudIcon::SandBag: return Art("sandBag");
    case HudIcon::RazorWire: return Art("razorWire");
    case HudIcon::Freeze: return Art("freeze");
    case HudIcon::LavaRock: return Art("lavaRock");
    case HudIcon::MeteorRain: return Art("meteorRain");
    case HudIcon::Aircraft: return Art("aircraft");
    case HudIcon::MissileLauncher: return Art("missileLauncher");
    case HudIcon::BalloonBomber: return Art("balloonBomber");
    case HudIcon::StarEmpty: return Art("star.empty");
    case HudIcon::StarFilled: return Art("star.filled");
    case HudIcon::ToggleOn: return Rounded(size, Pill(size), kGreen);
    case HudIcon::ToggleOff: return Rounded(size, Pill(size), kGrey);
    case HudIcon::ToggleKnob: return Round(kWhite);
    case HudIcon::AdBadge: return Rounded(size, Pill(size), kGold, "AD", kInk);
    case HudIcon::Hand: return Art("hand");
    // The thickness is a share of the ring's radius, so the line widens with the element.
    case HudIcon::Showcase: return Flat(HudShapes::Ring(0.06f), {1, 1, 1, 0.25f});
    case HudIcon::Shine: return Flat(HudShapes::Shine(), {1.0f, 0.86f, 0.4f, 0.55f});
  }
  // Reached only by a value outside the enumerators. Without a default label, a compiler can warn
  // when a new HudIcon has no case.
  return {};
}
