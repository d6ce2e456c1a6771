#pragma once
// OfflineAdNetwork: the primary ad network without a connection. Initialization completes at
// once; every load reports back at once with no ad and the error "No fill."; banners never fill.
#include "services/AdNetwork.h"

class OfflineAdNetwork final : public AdNetwork {
 public:
  static constexpr const char* kNoFill = "No fill.";

  void Initialize(std::function<void()> done) override;
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void LoadRewardedAd(const std::string& unitId, const AdRequest& request, RewardedLoaded done) override;
  void LoadInterstitialAd(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) override;
  std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdBannerPosition position) override;

  const AdRequestConfiguration& Configuration() const { return _configuration; }

 private:
  AdRequestConfiguration _configuration;
};
