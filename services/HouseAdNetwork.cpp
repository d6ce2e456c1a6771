/*
 * Adapts the callback style of AdNetwork to the single HouseAds instance. A load goes through the
 * Load template, which wraps a filled answer in a one-use ad object; showing that object packs its
 * callbacks into a ShowReport and passes it to HouseAds. From then on the report alone carries the
 * result back.
 */
#include "services/HouseAdNetwork.h"

#include <memory>

#include "services/HouseAds.h"

namespace {

// One loaded house ad of either format: shown once, then spent.
template <class Base>
class HouseAd : public Base {
 public:
  HouseAd(std::string network, std::string unitId, HouseAds::Format format)
      : _network(std::move(network)), _unitId(std::move(unitId)), _format(format) {}

  bool CanShowAd() const override { return !_shown && !_destroyed && HouseAds::Instance; }
  std::string ResponseInfo() const override {
    return "house ad, network " + _network + ", unit " + _unitId;
  }
  void Destroy() override { _destroyed = true; }  // a card on screen stays until it is closed
  void SetFullScreenContentCallbacks(FullScreenContentCallbacks callbacks) override { _callbacks = std::move(callbacks); }

 protected:
  void ShowCard(std::function<void()> onEarned) {
    HouseAds::ShowReport report;
    report.opened = _callbacks.onAdFullScreenContentOpened;
    report.failed = _callbacks.onAdFullScreenContentFailed;
    // The reward is reported before the close. The lambda holds copies of the callbacks and no
    // pointer to this ad, so the ad object may be deleted while its card is still on screen.
    report.closed = [onEarned = std::move(onEarned), closed = _callbacks.onAdFullScreenContentClosed](bool earned) {
      if (earned && onEarned) onEarned();
      if (closed) closed();
    };
    if (!CanShowAd()) {
      if (report.failed) report.failed(HouseAds::kCannotShow);
      return;
    }
    // Marked before the house is asked, so an ad that HouseAds refuses, for example because
    // another is showing, is spent too.
    _shown = true;
    HouseAds::Instance->Show(_network, _format, std::move(report));
  }

 private:
  std::string _network, _unitId;
  HouseAds::Format _format;
  FullScreenContentCallbacks _callbacks;
  bool _shown = false;
  bool _destroyed = false;
};

class HouseRewardedAd final : public HouseAd<RewardedAd> {
 public:
  using HouseAd::HouseAd;
  void Show(std::function<void(AdReward)> onUserEarnedReward) override {
    ShowCard([onUserEarnedReward = std::move(onUserEarnedReward)] {
      if (onUserEarnedReward) onUserEarnedReward(AdReward{"coins", 1});
    });
  }
};

class HouseInterstitialAd final : public HouseAd<InterstitialAd> {
 public:
  using HouseAd::HouseAd;
  // No reward callback is needed, as HouseAds reports `earned` only for the rewarded format.
  void Show() override { ShowCard(nullptr); }
};

class HouseBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}  // the house has no banners
  void Destroy() override {}
};

// Asks the house for one ad and hands it, or "No fill.", to `done`.
template <class Ad, class Done>
void Load(const std::string& network, const std::string& unitId, HouseAds::Format format, Done done) {
  // Without a house the answer comes inside this call; otherwise it comes from a later
  // HouseAds::Update, so callers must cope with both.
  if (!HouseAds::Instance) {
    if (done) done(nullptr, HouseAds::kNoFill);
    return;
  }
  // Everything is captured by value because the answer outlives this call and its reference
  // parameters.
  HouseAds::Instance->RequestLoad(network, format, [network, unitId, format, done](bool filled, std::string error) {
    if (!done) return;
    if (filled) done(std::make_unique<Ad>(network, unitId, format), std::string());
    else done(nullptr, std::move(error));
  });
}

}  // namespace

void HouseAdNetwork::Initialize(std::function<void()> done) {
  // There is nothing to set up, so `done` runs before Initialize returns.
  if (done) done();
}

void HouseAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  _configuration = configuration;
}

void HouseAdNetwork::LoadRewardedAd(const std::string& unitId, const AdRequest&, RewardedLoaded done) {
  Load<HouseRewardedAd>(_name, unitId, HouseAds::Format::Rewarded, std::move(done));
}

void HouseAdNetwork::LoadInterstitialAd(const std::string& unitId, const AdRequest&, InterstitialLoaded done) {
  Load<HouseInterstitialAd>(_name, unitId, HouseAds::Format::Interstitial, std::move(done));
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string&, AdBannerPosition) {
  // An inert object rather than null, so a caller can use the view without a special case.
  return std::make_unique<HouseBanner>();
}
