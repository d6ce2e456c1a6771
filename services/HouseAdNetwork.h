#pragma once
// HouseAdNetwork: an AdNetwork served by the game's own HouseAds. Each network is named
// ("primary", "mediation"), so that scripts can make one of them fail and leave the other be.
// Without a HouseAds in the game every load fails with "No fill.", as offline.
#include <string>

#include "services/AdNetwork.h"

class HouseAdNetwork final : public AdNetwork {
 public:
  explicit HouseAdNetwork(std::string name) : _name(std::move(name)) {}

  void Initialize(std::function<void()> done) override;
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void LoadRewardedAd(const std::string& unitId, const AdRequest& request, RewardedLoaded done) override;
  void LoadInterstitialAd(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdBannerPosition position) override;

  const std::string& Name() const { return _name; }
  const AdRequestConfiguration& Configuration() const { return _configuration; }

 private:
  std::string _name;
  AdRequestConfiguration _configuration;
};
