#pragma once
// AdsManager: the game's way to the primary ad network — at most one loaded rewarded ad and one
// loaded interstitial, loaded at the game's reload points, with every step logged. A scene
// component: each game scene's copy initializes the network again and loads fresh ads.
//
// The network stands behind AdNetwork (the offline one unless `networkFactory` makes another).
// Its callbacks may come from any thread; they are queued and handled in this component's
// Update, on the game loop. Granting an earned reward touches the game's economy and HUD, which
// this layer cannot see: the game installs `grantReward` for that.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "services/AdNetwork.h"
#include "services/MainLoopMailbox.h"

class AdsManager : public engine::Component {
 public:
  enum class RewardedAdType { FreeEnergy = 0, FreeCoin = 1, DoubleCoin = 2 };

  static inline AdsManager* Instance = nullptr;
  // Makes the network of each new manager; empty: the offline network.
  static inline std::function<std::unique_ptr<AdNetwork>()> networkFactory;
  // Grants an earned reward (coins, energy, the HUD's reward warning and popup); empty: nothing
  // is granted beyond the log line and the next load.
  static inline std::function<void(AdsManager&, RewardedAdType)> grantReward;

  AdsManager();
  ~AdsManager() override;

  // Coins the next FreeCoin reward grants.
  int FreeCoinAmount = 0;
  std::unique_ptr<RewardedAd> rewardedAd;
  std::unique_ptr<InterstitialAd> interstitialAd;

  void ShowRewardedAd(RewardedAdType rewardedAdType);
  void LoadRewardedAd();
  bool IsRewardedReady() const;
  void LoadInterstitialAd();
  bool IsInterstitialReady() const;
  void ShowInterstitialAd();
  void CreateBannerView();
  void LoadBannerAd();
  void DestroyBannerAd();

  AdNetwork& Network() { return *_network; }
  bool HasBanner() const { return _bannerView != nullptr; }

  static std::string_view RewardedAdTypeName(RewardedAdType type);
  static bool ParseRewardedAdType(std::string_view name, RewardedAdType& out);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // The show's reports, queued for the game loop like every other callback of the network.
  FullScreenContentCallbacks ShowCallbacks(std::string_view format, void (AdsManager::*reload)());
  void OnRewardedLoaded(std::unique_ptr<RewardedAd> ad, const std::string& error);
  void OnInterstitialLoaded(std::unique_ptr<InterstitialAd> ad, const std::string& error);
  void OnUserEarnedReward(RewardedAdType type, const AdReward& reward);

  std::string _bannerAdUnitId;
  std::string _rewardedAdUnitId;
  std::string _interstitialAdUnitId;
  std::unique_ptr<BannerView> _bannerView;
  std::unique_ptr<AdNetwork> _network;
  MainLoopMailbox _mailbox;
};
