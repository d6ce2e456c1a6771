#pragma once
// AdRewards: what a rewarded ad pays, for both ad networks. Free coins add the refused
// upgrade's price; full energy fills the bar and doubles its regeneration for the rest of the
// level (the bar's 2x marker shows); double coins pay the level's earnings once more, and only
// once a level, while the end screen's earned-coins label shows the double and grows. Each shows
// its reward warning (a routine on the granting ad manager) and logs its analytics event.
// `Install` hooks the grants into AdsManager, which also closes the not-enough-coins popup, and
// into MediationAdsManager, which does not.
#include "engine/core/Component.h"

class AdRewards {
 public:
  enum class Offer { FreeEnergy = 0, FreeCoin = 1, DoubleCoin = 2 };

  static constexpr const char* kFreeCoinWarning = "{0} GOLD REWARDED!";
  static constexpr const char* kFullEnergyWarning = "FULL ENERGY!";
  static constexpr const char* kDoubleCoinWarning = "DOUBLE COIN REWARDED!";

  static void Install();
  // `owner` runs the warning's routine; `freeCoinAmount` is what a FreeCoin offer pays.
  static void Grant(engine::Component& owner, Offer offer, int freeCoinAmount);

 private:
  static void FreeCoin(engine::Component& owner, int amount);
  static void FullEnergy(engine::Component& owner);
  static void DoubleCoin(engine::Component& owner);
};
