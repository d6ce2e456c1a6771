/*
 * Answers every request inside the call itself, so a caller's callback runs before the call
 * returns and whatever it uses must be set up beforehand.
 */
#include "services/OfflineAdNetwork.h"

namespace {

class OfflineBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Destroy() override {}
};

}  // namespace

void OfflineAdNetwork::Initialize(std::function<void()> done) {
  if (done) done();
}

void OfflineAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  // Kept only so that Configuration can give it back; no load here reads it.
  _configuration = configuration;
}

void OfflineAdNetwork::LoadRewardedAd(const std::string&, const AdRequest&, RewardedLoaded done) {
  if (done) done(nullptr, kNoFill);
}

void OfflineAdNetwork::LoadInterstitialAd(const std::string&, const AdRequest&, InterstitialLoaded done) {
  if (done) done(nullptr, kNoFill);
}

std::unique_ptr<BannerView> OfflineAdNetwork::CreateBannerView(const std::string&, AdBannerPosition) {
  // Callers get a real object whose methods do nothing, so they need no null case.
  return std::make_unique<OfflineBanner>();
}
