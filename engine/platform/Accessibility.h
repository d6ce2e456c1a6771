#pragma once
// Accessibility: the player's comfort settings as every layer reads them. The game keeps them in
// the preference store (DataManager loads and saves them) and sets them here, so that the camera,
// the effects and the HUD, which sit below the game, ask one place.
//
//   if (engine::Accessibility::ReducedMotion()) return;  // no shake, no flash
namespace engine {

class Accessibility {
 public:
  // No camera shake, no screen flashes or vignettes, half the particles of look-only effects
  // (ParticleSystem thins them itself).
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  // HUD bars, enemy kinds and selection frames told apart by shape and outline, not only colour.
  static bool ColorBlindSafe();
  static void SetColorBlindSafe(bool on);
  // The obstacle and power-up rows mirrored for the left thumb.
  static bool LeftHanded();
  static void SetLeftHanded(bool on);
  // Labels drawn larger.
  static bool LargerText();
  static void SetLargerText(bool on);

  // What larger text multiplies a font size by.
  static constexpr float kLargerTextScale = 1.2f;
  static float TextScale() { return LargerText() ? kLargerTextScale : 1.0f; }

  // Everything off, as a fresh install starts.
  static void Reset();
};

}  // namespace engine
