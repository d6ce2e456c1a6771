/*
 * Turns 24-bit hex codes into floating-point RGBA colours and keeps a fixed, named set of them to
 * share between models, effects and interface. Rgb stands above the constants because each of them
 * is initialised through it. Mix, Shade and Hot return a new colour, so a caller can blend or
 * brighten an entry without changing what others see.
 */
#pragma once
// Palette: the colours every model, icon and effect is drawn from, so that the game reads as
// one world. Allies are blue and gold, enemies warm or sickly, the land soft greens and browns.
#include <glm/vec4.hpp>

namespace art::Palette {

// Takes 0xRRGGBB: the shifts bring one byte at a time to the bottom, the mask drops the rest, and
// dividing by 255 maps it to 0..1. For 0x86B552 red is 134 / 255, about 0.53, and green 181 / 255,
// about 0.71. Bits above the low 24 are ignored, so transparency has to come through alpha.
inline glm::vec4 Rgb(int hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16) & 255) / 255.0f, static_cast<float>((hex >> 8) & 255) / 255.0f,
          static_cast<float>(hex & 255) / 255.0f, alpha};
}
// A straight-line blend of all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is
// not clamped, so a value outside 0..1 runs past the two colours.
inline glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
// Alpha is left alone, so a translucent colour stays as translucent. Nothing is clamped at 1, and
// Hot relies on that: a full red of 1.0 becomes 1.8.
inline glm::vec4 Shade(glm::vec4 c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
// Vertex colours above 1 stay bright in shade: eyes, blades, lava and flames glow under any light.
inline glm::vec4 Hot(glm::vec4 c, float boost = 1.8f) { return Shade(c, boost); }

// Land.
inline const glm::vec4 kGrass = Rgb(0x86B552);
inline const glm::vec4 kGrassDark = Rgb(0x6A9A43);
inline const glm::vec4 kGrassField = Rgb(0x9DBE5E);
inline const glm::vec4 kSoil = Rgb(0x8E6A45);
inline const glm::vec4 kSoilDark = Rgb(0x5E4530);
inline const glm::vec4 kSand = Rgb(0xD8C08A);
inline const glm::vec4 kWater = Rgb(0x3F8FC8);
inline const glm::vec4 kWaterLight = Rgb(0x74BCE6);
inline const glm::vec4 kRock = Rgb(0x9A958E);
inline const glm::vec4 kRockDark = Rgb(0x6E6A66);
inline const glm::vec4 kLeaf = Rgb(0x4F8F3A);
inline const glm::vec4 kLeafLight = Rgb(0x6DAA48);
inline const glm::vec4 kWood = Rgb(0x9A6A3C);
inline const glm::vec4 kWoodDark = Rgb(0x654327);

// The castle and the allies.
inline const glm::vec4 kStone = Rgb(0xB8AD9C);
inline const glm::vec4 kStoneMid = Rgb(0x958A7B);
inline const glm::vec4 kStoneDark = Rgb(0x6B6259);
inline const glm::vec4 kAlly = Rgb(0x2F6FD6);
inline const glm::vec4 kAllyDark = Rgb(0x1F4690);
inline const glm::vec4 kGold = Rgb(0xF2C23E);
inline const glm::vec4 kSkin = Rgb(0xF2C7A0);
inline const glm::vec4 kMetal = Rgb(0x8C939C);
inline const glm::vec4 kMetalDark = Rgb(0x4A4F57);
inline const glm::vec4 kBlack = Rgb(0x1E1D22);
inline const glm::vec4 kWhite = Rgb(0xF4F1EA);

// Enemies.
inline const glm::vec4 kEnemyRed = Rgb(0xC8372D);
inline const glm::vec4 kEnemyRedDark = Rgb(0x8A231E);
inline const glm::vec4 kLeather = Rgb(0xA8683A);
inline const glm::vec4 kZombieSkin = Rgb(0x93B86A);
inline const glm::vec4 kZombieShirt = Rgb(0x7B5A99);
inline const glm::vec4 kZombiePants = Rgb(0x5B4A3A);
inline const glm::vec4 kRobot = Rgb(0xA6AFBA);
inline const glm::vec4 kRobotDark = Rgb(0x545C66);
inline const glm::vec4 kGlowRed = Rgb(0xFF4A2A);
inline const glm::vec4 kGlowCyan = Rgb(0x55E6FF);
inline const glm::vec4 kDark = Rgb(0x26242B);
inline const glm::vec4 kDarkSheen = Rgb(0x43414B);
inline const glm::vec4 kOgreSkin = Rgb(0xC98B66);
inline const glm::vec4 kOgreCloth = Rgb(0x6B4A2E);

// Effects.
inline const glm::vec4 kFire = Rgb(0xFF8A1F);
inline const glm::vec4 kFireHot = Rgb(0xFFD45A);
inline const glm::vec4 kLava = Rgb(0xE5481C);
inline const glm::vec4 kSmoke = Rgb(0x5A5552);
inline const glm::vec4 kDust = Rgb(0xC8B291);
inline const glm::vec4 kIce = Rgb(0xBFEFFF);
inline const glm::vec4 kIceDeep = Rgb(0x6FC6F0);
inline const glm::vec4 kBlood = Rgb(0xB0182A);
inline const glm::vec4 kAsh = Rgb(0x2B2430);

// Interface.
inline const glm::vec4 kUiPanel = Rgb(0xFFF4DC);
inline const glm::vec4 kUiFrame = Rgb(0x8C5A2B);
inline const glm::vec4 kUiGreen = Rgb(0x5DBB3F);
inline const glm::vec4 kUiGreenDark = Rgb(0x3A8A26);
inline const glm::vec4 kUiGrey = Rgb(0x9A9AA2);
inline const glm::vec4 kUiGreyDark = Rgb(0x5C5C66);
inline const glm::vec4 kUiBlue = Rgb(0x3C8DE8);
inline const glm::vec4 kUiBlueDark = Rgb(0x235EAA);
inline const glm::vec4 kUiEnergy = Rgb(0x38D1F5);
// The only entry here that is not opaque: at 28 % alpha, what lies beneath shows through.
inline const glm::vec4 kUiShadow = Rgb(0x000000, 0.28f);

}  // namespace art::Palette
