/*
 * Keeps four on/off comfort switches in one record shared by the static getters and setters, in
 * memory only, so they start off in each run.
 */
#include "engine/platform/Accessibility.h"

namespace engine {

namespace {

struct Settings {
  bool reducedMotion = false;
  bool colorBlindSafe = false;
  bool leftHanded = false;
  bool largerText = false;
};

// Built on the first call, so static initialisers in other files can use it too.
Settings& Current() {
  static Settings settings;
  return settings;
}

}  // namespace

bool Accessibility::ReducedMotion() { return Current().reducedMotion; }
void Accessibility::SetReducedMotion(bool on) { Current().reducedMotion = on; }
bool Accessibility::ColorBlindSafe() { return Current().colorBlindSafe; }
void Accessibility::SetColorBlindSafe(bool on) { Current().colorBlindSafe = on; }
bool Accessibility::LeftHanded() { return Current().leftHanded; }
void Accessibility::SetLeftHanded(bool on) { Current().leftHanded = on; }
bool Accessibility::LargerText() { return Current().largerText; }
void Accessibility::SetLargerText(bool on) { Current().largerText = on; }

// Takes its values from the defaults in Settings, so a switch added there is reset too.
void Accessibility::Reset() { Current() = Settings{}; }

}  // namespace engine
