/*
 * Turns a rewarded ad into coins or energy. Install puts a lambda into both ad managers'
 * grantReward hooks; the two cast their manager's ad type to Offer and hand it to Grant, which
 * picks the payer. The payers reach the game through its singletons, show a warning in the
 * player's language and log the event with the current level. Between calls the code remembers
 * just doubledLevel, which DoubleCoin checks before it pays.
 */
#include "game/economy/AdRewards.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RefActive.h"
#include "engine/platform/Accessibility.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UpgradeManager.h"
#include "game/obstacles/Energy.h"
#include "game/powerups/PowerupManager.h"
#include "game/state/GameManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/MediationAdsManager.h"

namespace {

using VellTemplate::UIManager;

constexpr glm::vec4 kGoldWarningColor{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr glm::vec4 kEnergyWarningColor{0, 1, 0, 1};
constexpr float kEarnedCoinGrowth = 2;
constexpr float kEarnedCoinGrowthSeconds = 0.5f;

// The level whose winnings were doubled: a new scene's UpgradeManager is another object.
engine::Ref<UpgradeManager> doubledLevel;

int Level() { return VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 0; }

// The warning in the player's language; "{0}" stands for the amount.
std::string WarningText(const char* key, int amount = 0) {
  // The key is the English text itself. With "{0} GOLD REWARDED!" and 250, a lookup that gives the
  // same text back yields "250 GOLD REWARDED!"; a text without "{0}" passes unchanged.
  std::string text = TeskLocalization::Get(key);
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(amount));
  return text;
}

void Warn(engine::Component& owner, std::string text, glm::vec4 color) {
  if (UIManager* ui = UIManager::_uiManager) owner.StartRoutine(ui->ActivateRewardWarning(std::move(text), color));
}

Energy* LevelEnergy() { return PowerupManager::Instance ? PowerupManager::Instance->energy.Get() : nullptr; }

}  // namespace

void AdRewards::Install() {
  // The casts here and below rely on both managers numbering their ad types as Offer does: 0
  // energy, 1 coins, 2 doubling. Reordering one enum alone would pay the wrong reward without a
  // compile error.
  AdsManager::grantReward = [](AdsManager& ads, AdsManager::RewardedAdType type) {
    Grant(ads, static_cast<Offer>(type), ads.FreeCoinAmount);
    // Whichever reward came, the not-enough-coins popup has done its work.
    if (UIManager* ui = UIManager::_uiManager) engine::SetActive(ui->upgradePopupPanel, false);
  };
  MediationAdsManager::grantReward = [](MediationAdsManager& ads, MediationAdsManager::RewardedAdType type) {
    Grant(ads, static_cast<Offer>(type), ads.FreeCoinAmount);
  };
}

void AdRewards::Grant(engine::Component& owner, Offer offer, int freeCoinAmount) {
  switch (offer) {
    case Offer::FreeEnergy: return FullEnergy(owner);
    case Offer::FreeCoin: return FreeCoin(owner, freeCoinAmount);
    case Offer::DoubleCoin: return DoubleCoin(owner);
  }
}

void AdRewards::FreeCoin(engine::Component& owner, int amount) {
  if (UpgradeManager* upgrades = UpgradeManager::Instance) upgrades->ChangeMoneyAmount(amount);
  Warn(owner, WarningText(kFreeCoinWarning, amount), kGoldWarningColor);
  Analytics::LogEvent("FreeCoinRewardedAd", "Level", Level());
}

// Set directly rather than through ChangeEnergy: the bar is full whatever it held.
void AdRewards::FullEnergy(engine::Component& owner) {
  if (Energy* energy = LevelEnergy()) {
    energy->energy = energy->maxEnergy;
    // Assigned, not multiplied, so a second energy ad in the same level leaves the speed at 2.
    energy->rewardSpeed = 2;
    if (energy->bar2x) energy->bar2x->SetActive(true);
  }
  Warn(owner, WarningText(kFullEnergyWarning), kEnergyWarningColor);
  Analytics::LogEvent("DoubleEnergySpeedRewardedAd", "Level", Level());
}

void AdRewards::DoubleCoin(engine::Component& owner) {
  UpgradeManager* upgrades = UpgradeManager::Instance;
  // This test comes before the comparison below because a missing manager would equal a
  // doubledLevel that is still empty.
  if (!upgrades) return;
  if (doubledLevel.Get() == upgrades) {
    engine::Log::Warning("AdRewards: this level's coins were doubled already; nothing more is paid");
    return;
  }
  doubledLevel = upgrades;
  // EarnedCoin stays as it is, so the label has to double it itself: with 300 earned, the balance
  // gains 300 and the label shows 600.
  upgrades->ChangeMoneyAmount(static_cast<int>(upgrades->EarnedCoin));
  Warn(owner, WarningText(kDoubleCoinWarning), kGoldWarningColor);
  if (UIManager* ui = UIManager::_uiManager; ui && ui->earnedCoinText) {
    ui->earnedCoinText->text = fmt::format("{:.0f}", upgrades->EarnedCoin * 2);
    // Reduced motion: the doubled sum takes its larger size at once.
    const bool calm = engine::Accessibility::ReducedMotion();
    engine::Tweens::Scale(ui->earnedCoinText->GetTransform(), kEarnedCoinGrowth, calm ? 0.0f : kEarnedCoinGrowthSeconds)
        .SetEase(engine::Ease::OutBounce);
  }
  Analytics::LogEvent("DoubleCoinRewardedAd", "Level", Level());
}
