#pragma once
// DataManager: the saved level number, the template's sound and vibration switches and the
// player's accessibility settings, loaded from the preference store when the game starts and
// written back (and flushed) at each change. The accessibility settings also go to
// engine::Accessibility, where the layers under the game read them.
// Long-lived: the first copy survives every scene load, a later copy removes itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace VellTemplate {

class DataManager : public engine::Component {
 public:
  // Stored levels are taken into this range: a damaged store must not feed the level formulas
  // a zero, a negative number or one that overflows them.
  static constexpr int kMinLevel = 1;
  static constexpr int kMaxLevel = 1'000'000;

  const std::string LEVEL_DATA = "level";
  const std::string SOUND_DATA = "sound";
  const std::string VIBRATION_DATA = "vibration";
  const std::string REDUCED_MOTION_DATA = "reduced-motion";
  const std::string COLOR_BLIND_DATA = "color-blind";
  const std::string LEFT_HANDED_DATA = "left-handed";
  const std::string LARGER_TEXT_DATA = "larger-text";
  int level = kMinLevel;
  bool sound = true;
  bool vibration = true;
  bool reducedMotion = false;
  bool colorBlindSafe = false;
  bool leftHanded = false;
  bool largerText = false;

  static inline DataManager* instance = nullptr;

  void GetDatas();
  void SetSound(bool isOn);
  void SetVibration(bool isOn);
  void SetReducedMotion(bool isOn);
  void SetColorBlindSafe(bool isOn);
  void SetLeftHanded(bool isOn);
  void SetLargerText(bool isOn);

  static int ClampLevel(long long level);

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void Store(const std::string& key, bool isOn, bool& field);
  void ShareAccessibility() const;
};

}  // namespace VellTemplate
