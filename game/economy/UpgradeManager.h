#pragma once
// UpgradeManager: a stand-in until the economy is built — only the coins that enemies pay
// into: `ChangeMoneyAmount` and the level's `EarnedCoin`.
#include <algorithm>

#include "engine/core/Component.h"

class UpgradeManager : public engine::Component {
 public:
  float money = 0;
  float EarnedCoin = 0;

  static inline UpgradeManager* Instance = nullptr;

  void ChangeMoneyAmount(int amount) { money = std::max(money + static_cast<float>(amount), 0.0f); }

  void Awake() override {
    if (!Instance) Instance = this;
  }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void Inspect(engine::Inspector& inspector) const override {
    inspector.Field("money", money);
    inspector.Field("EarnedCoin", EarnedCoin);
  }
};
