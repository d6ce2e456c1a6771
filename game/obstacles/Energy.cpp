/*
 * Keeps a balance of energy between zero and its maximum and shows it as a bar and a label. Each
 * frame adds the regenerated share and redraws. The speed stays 0 until the level's start event
 * has OnGameStart fetch it from the upgrades, so nothing refills before then. Spending goes
 * through ChangeEnergy, and both paths meet in Clamped.
 */
#include "game/obstacles/Energy.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Time.h"
#include "game/economy/UpgradeManager.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelStats.h"

void Energy::Start() {
  if (VellTemplate::LevelManager* level = VellTemplate::LevelManager::instance)
    level->startEvent.Subscribe(this, [this] { OnGameStart(); });
  else
    engine::Log::Warning("Energy: there is no LevelManager in this scene; energy will not regenerate");
  Draw();
}

void Energy::Update() { Regenerate(); }

void Energy::Regenerate() {
  energy = Clamped(energy + engine::Time::DeltaTime() * _regenerationSpeed * rewardSpeed);
  Draw();
}

void Energy::ChangeEnergy(float amount) {
  // Clamped would turn NaN into 0 and an infinity into a full or empty bar, so such amounts are
  // refused before they reach the balance.
  if (!std::isfinite(amount)) {
    engine::Log::Warning("Energy.ChangeEnergy: {} is not an amount of energy; nothing changed", amount);
    return;
  }
  const float before = energy;
  energy = Clamped(energy + amount);
  // The statistics get the difference after clamping, not the amount asked for: spending 3 from 50
  // reports 3, but spending 3 from 2 reports 2.
  if (VellTemplate::LevelStats* stats = VellTemplate::LevelStats::instance) stats->SpendEnergy(before - energy);
}

void Energy::OnGameStart() {
  if (UpgradeManager* upgrades = UpgradeManager::Instance)
    _regenerationSpeed = upgrades->EnergyRegenerationSpeed();
  else
    engine::Log::Warning("Energy: there is no UpgradeManager in this scene; energy will not regenerate");
  rewardSpeed = 1;
  if (bar2x) bar2x->SetActive(false);
}

float Energy::Clamped(float value) const {
  // A negative maximum is bad scene data (the builder reports it); it counts as none.
  const float top = std::max(maxEnergy, 0.0f);
  // NaN is tested first because std::clamp would pass it through.
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, top);
}

void Energy::Draw() {
  if (energyBar) energyBar->fillAmount = maxEnergy > 0 ? energy / maxEnergy : 0.0f;
  engine::ui::Text* text = energyText.Get();
  if (!text) return;
  // Rounded down, so 2.9 reads as 2 and the label doesn't promise energy that isn't there yet.
  const float shown = std::floor(energy);
  if (shown != _labelEnergy || maxEnergy != _labelMax) {
    _label = fmt::format("<color=green>{0:.0f}</color>/{1:.0f}", shown, maxEnergy);
    _labelEnergy = shown;
    _labelMax = maxEnergy;
  }
  if (text->text != _label) text->text = _label;
}

void Energy::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, maxEnergy, energy, energyBar, energyText, bar2x, _regenerationSpeed, rewardSpeed);
}

bool Energy::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(ChangeEnergy, OnGameStart) || Component::Invoke(method, args);
}
