// The rewards of both ad networks in the real game scene: what each pays, the warning it shows,
// its analytics event, and which network closes the not-enough-coins popup.
#include <vector>

#include "game/economy/UpgradeManager.h"
#include "game/obstacles/Energy.h"
#include "game/powerups/PowerupManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/MediationAdsManager.h"
#include "tests/scenes/GameHarness.h"
#include "tests/support/RecordedAnalytics.h"

namespace {

using VellTemplate::UIManager;

// Grants rewards directly, without showing an ad, and checks coins, warning text, popup state and
// recorded events. SetUp builds a fresh game at level 4 for each test, with an analytics backend
// that fills the events list. The helpers read the UI through the global UIManager, so they need
// the game alive. Since a grant shows its effect over the following frames, the tests run two
// frames before they check.
class AdRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::DeleteAll();
    // Stored before the game is built, after the wipe that would remove it. EventCount matches
    // this same number.
    engine::Prefs::SetInt("level", 4);
    Analytics::SetBackend(std::make_unique<testsupport::RecordedAnalytics>(events));
    game = std::make_unique<scenetest::Game>();
    game->Frames(2);
  }
  void TearDown() override {
    // The game goes first, while the recording backend is still in place; the backend is dropped
    // before the events list it fills.
    game.reset();
    Analytics::SetBackend(nullptr);
  }
  // The popup a refused upgrade opens, open.
  void OpenUpgradePopup() {
    UIManager::_uiManager->ActivateUpgradePopup(150);
    game->Frames(40);
  }
  bool PopupOpen() const {
    const auto& popup = UIManager::_uiManager->upgradePopupPanel;
    return popup && popup->GetSceneObject().ActiveInHierarchy();
  }
  int EventCount(const std::string& name) const {
    int n = 0;
    for (const AnalyticsEvent& event : events) {
      // Null when the event's value holds another type, so only an integer level of 4 is counted.
      const auto* level = std::get_if<std::int64_t>(&event.value);
      if (event.name == name && event.parameter == "Level" && level && *level == 4) ++n;
    }
    return n;
  }
  std::string Warning() const { return UIManager::_uiManager->rewardWarning->text; }

  std::vector<AnalyticsEvent> events;
  std::unique_ptr<scenetest::Game> game;
};

TEST_F(AdRewardsTest, EachOfferPaysShowsItsWarningAndLogsItsEventOnBothNetworks) {
  struct Case {
    AdsManager::RewardedAdType offer;
    const char* event;
    const char* warning;
  };
  // The 150 in the first warning is the FreeCoinAmount that the loop sets on either network before
  // granting.
  const Case cases[] = {
      {AdsManager::RewardedAdType::FreeCoin, "FreeCoinRewardedAd", "150 GOLD REWARDED!"},
      {AdsManager::RewardedAdType::FreeEnergy, "DoubleEnergySpeedRewardedAd", "FULL ENERGY!"},
      {AdsManager::RewardedAdType::DoubleCoin, "DoubleCoinRewardedAd", "DOUBLE COIN REWARDED!"},
  };
  for (const Case& c : cases) {
    // The order matters: AdsManager pays first, which is why the doubled coins are refused to
    // MediationAdsManager in the second round.
    for (const bool primary : {true, false}) {
      SCOPED_TRACE(std::string(c.event) + (primary ? " by AdsManager" : " by MediationAdsManager"));
      UpgradeManager* upgrades = UpgradeManager::Instance;
      // Set again in each round, so the refusal in the second DoubleCoin round cannot come from
      // having no coins to double.
      upgrades->EarnedCoin = 40;
      OpenUpgradePopup();
      // Read after the popup has opened and just before the grant, so the difference taken below
      // is the reward alone.
      const float money = upgrades->money;
      const int before = EventCount(c.event);
      if (primary) {
        AdsManager::Instance->FreeCoinAmount = 150;
        AdsManager::grantReward(*AdsManager::Instance, c.offer);
      } else {
        MediationAdsManager::Instance->FreeCoinAmount = 150;
        // The cast relies on both networks' enums giving an offer the same value.
        MediationAdsManager::grantReward(*MediationAdsManager::Instance,
                                         static_cast<MediationAdsManager::RewardedAdType>(c.offer));
      }
      game->Frames(2);
      // The level's coins are doubled once, whichever network pays first: the second pays nothing.
      const bool refused = c.offer == AdsManager::RewardedAdType::DoubleCoin && !primary;
      EXPECT_EQ(EventCount(c.event), before + (refused ? 0 : 1));
      // In the refused round the warning is not checked, only that no event was logged and no
      // coins were paid.
      if (!refused) {
        EXPECT_EQ(Warning(), c.warning);
      }
      // Only the primary network's reward closes the popup.
      EXPECT_EQ(PopupOpen(), !primary);
      const float paid = upgrades->money - money;
      if (c.offer == AdsManager::RewardedAdType::FreeCoin) {
        EXPECT_FLOAT_EQ(paid, 150);
      }
      if (c.offer == AdsManager::RewardedAdType::FreeEnergy) {
        Energy& energy = *PowerupManager::Instance->energy;
        EXPECT_EQ(energy.energy, energy.maxEnergy);
        EXPECT_EQ(energy.rewardSpeed, 2);
      }
      if (c.offer == AdsManager::RewardedAdType::DoubleCoin) {
        // Doubling pays the 40 earned coins once more, so the label reads 40 + 40 = 80. The
        // refused round pays 0 and the label must still read 80.
        EXPECT_FLOAT_EQ(paid, refused ? 0 : 40);
        EXPECT_EQ(UIManager::_uiManager->earnedCoinText->text, "80");
      }
      // After a MediationAdsManager round the popup is still open; closing it here lets the next
      // round open it afresh.
      UIManager::_uiManager->OnClick_ExitUpgradePopup();
    }
  }
}

// No FreeCoinAmount is set here, unlike in the test above, so the reward is worth 0: the money
// must stay exactly the same while the warning still appears.
TEST_F(AdRewardsTest, AFreeCoinRewardWithNoAmountSetPaysNothingAndSaysSo) {
  const float money = UpgradeManager::Instance->money;
  MediationAdsManager::grantReward(*MediationAdsManager::Instance, MediationAdsManager::RewardedAdType::FreeCoin);
  game->Frames(2);
  EXPECT_EQ(UpgradeManager::Instance->money, money);
  EXPECT_EQ(Warning(), "0 GOLD REWARDED!");
}

TEST_F(AdRewardsTest, TheWarningSpeaksThePlayersLanguage) {
  TeskLocalization::SetLanguage("FRENCH");
  MediationAdsManager::grantReward(*MediationAdsManager::Instance, MediationAdsManager::RewardedAdType::FreeEnergy);
  game->Frames(2);
  EXPECT_EQ(Warning(), "ÉNERGIE PLEINE !");
  // The language is set through a static call and not by SetUp, so English is put back for later
  // tests. EXPECT_EQ above does not end the test on a mismatch, so this line is still reached.
  TeskLocalization::SetLanguage("ENGLISH");
}

}  // namespace
