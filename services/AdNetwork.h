#pragma once
// AdNetwork: what AdsManager needs of the primary ad network, so that the offline stand-in and
// a real network adapter are interchangeable. The network may call back on any thread and at
// any later moment, or at once from inside the call; AdsManager moves every callback onto the
// game loop itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdRequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  std::string maxAdContentRating;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdBannerPosition { Top, Bottom };

// What a shown full-screen ad reports, each at most once; any may be left empty.
struct FullScreenContentCallbacks {
  std::function<void()> onAdFullScreenContentOpened;
  std::function<void()> onAdFullScreenContentClosed;
  std::function<void(std::string error)> onAdFullScreenContentFailed;  // it could not be shown
};

// A loaded ad of either full-screen format.
class LoadedAd {
 public:
  virtual ~LoadedAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual std::string ResponseInfo() const = 0;
  virtual void Destroy() = 0;
  // Set before Show; a network that reports nothing of the show may ignore them.
  virtual void SetFullScreenContentCallbacks(FullScreenContentCallbacks) {}
};

class RewardedAd : public LoadedAd {
 public:
  virtual void Show(std::function<void(AdReward)> onUserEarnedReward) = 0;
};

class InterstitialAd : public LoadedAd {
 public:
  virtual void Show() = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
};

class AdNetwork {
 public:
  // An ad, or none and the error's text.
  using RewardedLoaded = std::function<void(std::unique_ptr<RewardedAd>, std::string error)>;
  using InterstitialLoaded = std::function<void(std::unique_ptr<InterstitialAd>, std::string error)>;

  virtual ~AdNetwork() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request, RewardedLoaded done) = 0;
  virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request, InterstitialLoaded done) = 0;
  // A standard-size banner.
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdBannerPosition position) = 0;
};
