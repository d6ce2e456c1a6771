#pragma once
// DataManager: the saved level number and the template's sound and vibration switches, loaded
// from the preference store when the game starts and written back (and flushed) at each change.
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
  int level = kMinLevel;
  bool sound = true;
  bool vibration = true;

  static inline DataManager* instance = nullptr;

  void GetDatas();
  void SetSound(bool isOn);
  void SetVibration(bool isOn);

  static int ClampLevel(long long level);

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
