// The start screen's upgrade cards and roster bar as the player reads them, against the prices
// and the roster that UpgradeManager keeps.
#include <string>

#include <gtest/gtest.h>

#include "game/economy/UpgradeOffers.h"
#include "tests/unit/game/economy/EconomyWorld.h"

using economytest::EconomyWorld;
using economytest::FreshInstall;

namespace {

// Prices 10, 20, 30 then the last level: three upgrades; two guards in the roster.
const char* const kTables = R"({
  "economy": {
    "guardsUpgradeCosts": [10, 20, 30, 40], "guardShootingIntervals": [1.5, 1.2, 0.9, 0.6],
    "energyRegenerationUpgradeCosts": [15, 25], "energyRegenerationSpeeds": [2, 3]
  },
  "guards": {"posts": [{"position": [0, 0, 4]}, {"position": [2, 0, 4]}], "entrance": [0, 0, 1], "walkDuration": 1}
})";

bool Shown(const EconomyWorld& w, const std::string& name) { return w.Object(name) && w.Object(name)->ActiveInHierarchy(); }

glm::vec4 FaceColor(const EconomyWorld& w, const std::string& button) {
  return w.Object(button)->GetComponent<engine::ui::Image>()->color;
}

}  // namespace

TEST(UpgradeOffers, AnUnaffordableCardIsGreyedWithTheMissingCoinsUntilItIsAffordable) {
  FreshInstall();
  engine::Prefs::SetFloat("money", 12);
  EconomyWorld w(kTables);
  const auto* offers = w.upgrades->GetSceneObject().GetComponent<UpgradeOffers>();
  ASSERT_NE(offers, nullptr);
  // Soldiers cost 10: affordable, in colour, no missing line. Energy costs 15: 3 missing.
  EXPECT_EQ(offers->guardMissing, 0);
  EXPECT_FALSE(Shown(w, "OnClick_UpgradeSoldiers.missing"));
  EXPECT_NE(FaceColor(w, "OnClick_UpgradeSoldiers"), UpgradeOffers::kGreyed);
  EXPECT_EQ(offers->energyMissing, 3);
  EXPECT_TRUE(Shown(w, "OnClick_UpgradeEnergyRegeneration.missing"));
  EXPECT_EQ(w.Text("OnClick_UpgradeEnergyRegeneration.missing"), "NEED 3 MORE");
  EXPECT_EQ(FaceColor(w, "OnClick_UpgradeEnergyRegeneration"), UpgradeOffers::kGreyed);
  // A purchase leaves 2 coins: now the soldiers' next level (20) is 18 short.
  w.upgrades->OnClick_UpgradeSoldiers();
  w.Frames(1);
  EXPECT_EQ(offers->guardMissing, 18);
  EXPECT_EQ(w.Text("OnClick_UpgradeSoldiers.missing"), "NEED 18 MORE");
  // Coins arrive: both cards turn back.
  w.upgrades->ChangeMoneyAmount(100);
  w.Frames(1);
  EXPECT_EQ(offers->guardMissing + offers->energyMissing, 0);
  EXPECT_FALSE(Shown(w, "OnClick_UpgradeSoldiers.missing"));
  EXPECT_FALSE(Shown(w, "OnClick_UpgradeEnergyRegeneration.missing"));
  EXPECT_NE(FaceColor(w, "OnClick_UpgradeEnergyRegeneration"), UpgradeOffers::kGreyed);
}

// The last level: no price and no missing coins, a finished "MAX" however many coins there are.
TEST(UpgradeOffers, TheLastLevelShowsAFinishedMax) {
  FreshInstall();
  engine::Prefs::SetFloat("money", 1000);
  EconomyWorld w(kTables);
  const auto* offers = w.upgrades->GetSceneObject().GetComponent<UpgradeOffers>();
  EXPECT_TRUE(Shown(w, "OnClick_UpgradeEnergyRegeneration.offer"));
  EXPECT_FALSE(Shown(w, "OnClick_UpgradeEnergyRegeneration.max"));
  w.upgrades->OnClick_UpgradeEnergyRegeneration();  // 15: to the last level of two
  w.Frames(1);
  EXPECT_TRUE(offers->energyAtMax);
  EXPECT_FALSE(Shown(w, "OnClick_UpgradeEnergyRegeneration.offer"));
  EXPECT_TRUE(Shown(w, "OnClick_UpgradeEnergyRegeneration.max"));
  EXPECT_EQ(w.Text("OnClick_UpgradeEnergyRegeneration.max"), "MAX");
  EXPECT_FALSE(Shown(w, "OnClick_UpgradeEnergyRegeneration.missing"));
  w.upgrades->ChangeMoneyAmount(-1000);
  w.Frames(1);
  EXPECT_EQ(offers->energyMissing, 0) << "nothing is missing for an upgrade that is finished";
  EXPECT_FALSE(offers->guardAtMax);
}

// Taking the last guard of the roster puts the new-soldier bar away; the guard walks out of the
// castle to its post and stands there facing the field.
TEST(UpgradeOffers, AFullRosterPutsTheBarAwayAndTheNewGuardWalksToItsPost) {
  FreshInstall();
  engine::Prefs::SetFloat("money", 100);
  EconomyWorld w(kTables);
  EXPECT_TRUE(Shown(w, "NewSoldier"));
  w.upgrades->OnClick_UpgradeSoldiers();  // level 1: the second guard waits to be taken
  w.Frames(1);
  Guard& guard = *w.upgrades->guards[1];
  const glm::vec3 post = guard.GetTransform().Position();
  const glm::quat facing = guard.GetTransform().Rotation();
  w.upgrades->OnClick_TakeNewGuard();
  w.Frames(1);
  EXPECT_FALSE(Shown(w, "NewSoldier"));
  EXPECT_TRUE(w.upgrades->GetSceneObject().GetComponent<UpgradeOffers>()->rosterFull);
  const glm::vec3 early = guard.GetTransform().Position();
  EXPECT_LT(glm::length(early - glm::vec3(0, 0, 1)), glm::length(post - glm::vec3(0, 0, 1))) << "it starts at the gate";
  w.Seconds(0.5);
  const glm::vec3 halfway = guard.GetTransform().Position();
  EXPECT_LT(glm::length(halfway - post), glm::length(early - post));
  EXPECT_GT(glm::length(halfway - post), 0.2f);
  w.Seconds(0.6);
  EXPECT_LT(glm::length(guard.GetTransform().Position() - post), 1e-4f);
  EXPECT_GT(std::abs(glm::dot(guard.GetTransform().Rotation(), facing)), 0.9999f);
  EXPECT_NEAR(guard.GetTransform().LocalScale().x, 1, 1e-4f);
}
