#pragma once
// UpgradeManager: the player's coins and what coins and progress buy between levels — the guard
// level (how fast every guard shoots), the energy-regeneration level, and the roster of guards
// in play (a new one may be taken for free each time the guard level enters a roster slot). All
// four persist in the preference store; the money label counts towards the balance. Every
// change of coins goes through ChangeMoneyAmount.
//
//   UpgradeManager::Instance->ChangeMoneyAmount(reward);
//   UpgradeManager::Instance->EarnedCoin += reward;
//   co_await engine::Wait(UpgradeManager::Instance->GuardShootingInterval());
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class Guard;

namespace VellTemplate {
class GamePanel;
class UIManager;
}

class UpgradeManager : public engine::Component {
 public:
  static constexpr float kMoneyCountDuration = 0.5f;
  static constexpr float kBarFillDuration = 0.6f;
  static constexpr float kGuardGrowDuration = 0.8f;
  static constexpr int kShortcutCoins = 1000;  // the G key
  // Stand-ins while the scene data lacks the tables, so that shooting and energy still work.
  static constexpr float kFallbackShootingInterval = 1.5f;
  static constexpr float kFallbackRegenerationSpeed = 2;

  static inline UpgradeManager* Instance = nullptr;

  float money = 0;
  int guardsLevel = 0;
  std::vector<int> guardsUpgradeCosts;
  std::vector<float> guardShootingIntervals;
  engine::Ref<engine::ui::Text> guardUpgradeCostText;
  engine::Ref<engine::ui::Text> guardsLevelText;
  std::vector<engine::Ref<Guard>> guards;
  std::vector<int> guardActivateLevels;
  int energyRegenerationLevel = 0;
  std::vector<int> energyRegenerationUpgradeCosts;
  std::vector<float> energyRegenerationSpeeds;
  engine::Ref<engine::ui::Text> energyRegenerationUpgradeCostText;
  engine::Ref<engine::ui::Text> energryRegenerationLevelText;
  float EarnedCoin = 0;  // this level's coins; not saved
  // Where a newly taken guard comes out of the castle, and how long it walks to its post.
  glm::vec3 guardEntrance{0, 0, 1};
  float guardWalkDuration = 1.2f;

  // Seconds between two shots at the current guard level; read before every wait.
  float GuardShootingInterval() const;
  // Energy per second at the current regeneration level; read at the level's start.
  float EnergyRegenerationSpeed() const;

  // Purchases, rewards and the coin shortcut: the balance and what was bought reach the save
  // file at once, so that a killed game keeps every purchase it answered.
  void ChangeMoneyAmount(int amount);
  // A kill's coins: many and small, they reach the save file with the level's end.
  void PayKill(int amount);
  // "1234", "1.2M", "3.4B": the coin label stays inside its box for any balance.
  static std::string MoneyLabel(float amount);
  // A float counts every whole coin exactly up to here; a larger saved balance reads as this.
  static constexpr float kMostMoney = 16777216;
  void OnClick_UpgradeSoldiers();
  void OnClick_UpgradeEnergyRegeneration();
  void OnClick_TakeNewGuard();

  void LoadResources();
  void ArrangeGuardsAtStart();
  void ArrangeGuards();
  void ArrangeNewGuardProgressBar(float tweenDur);
  // The roster slot a guard level belongs to, by the fixed thresholds 1, 6, 13 and 25.
  static int SlotOfGuardLevel(int level);
  int GetCurrentActiveGuardIndex() const { return SlotOfGuardLevel(guardsLevel); }
  int GetLastActiveGuardIndex() const;

  int ActiveGuardAmount() const { return _activeGuardAmount; }
  float FakeMoney() const { return _fakeMoney; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // One of the two upgrades: its level, price table, key, word and labels.
  struct Track {
    int& level;
    const std::vector<int>& costs;
    const char* key;
    const char* word;
    engine::Ref<engine::ui::Text>& levelText;
    engine::Ref<engine::ui::Text>& costText;
  };
  Track GuardTrack();
  Track EnergyTrack();
  // The shared steps of an upgrade: price check, level saved, labels, payment, haptic.
  bool BuyLevel(Track track);
  void LoadTrack(Track track);
  static bool AtLastLevel(int level, const std::vector<int>& costs);

  float ReadSavedMoney() const;
  int ReadSavedLevel(const char* key, const std::vector<int>& costs) const;
  int ReadSavedActiveGuardAmount() const;
  void SetMoneyText(float shown) const;
  VellTemplate::GamePanel* InPlayPanel() const;
  bool TakeButtonShowing() const;
  void PulseTakeButton() const;
  void ShakeActiveGuards() const;
  float SlotProgress(int slot) const;
  void ShowTakeButtons(bool passive, bool active) const;
  void TweenBarTo(float fill, float duration) const;
  bool VibrationOn() const;
  static int Level();

  int _activeGuardAmount = 1;
  float _fakeMoney = 0;
  engine::Tween _moneyChangeTween;
  engine::Ref<VellTemplate::UIManager> _uiManager;
  mutable bool _warnedIntervals = false;
  mutable bool _warnedSpeeds = false;
};
