#pragma once
// MediationAdsManager: the second ad network, a mediation SDK, for interstitial and rewarded
// ads. It keeps one of each loaded: a failed load is tried again after 2, 4, 8, 16, 32, then
// every 64 s of game time (the count starts over after a load that fills), a shown or failed
// ad loads anew at once. An earned reward is granted by the offer of the ad being shown
// through `grantReward`, which the game installs. The game's buttons and level flow use
// AdsManager; this one shows only when asked (by scripts).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/MainLoopMailbox.h"
#include "services/MediationNetwork.h"

class MediationAdsManager : public engine::Component {
 public:
  enum class RewardedAdType { FreeEnergy = 0, FreeCoin = 1, DoubleCoin = 2 };

  static constexpr int kLongestBackOffExponent = 6;  // 64 s

  static inline MediationAdsManager* Instance = nullptr;
  // Makes the SDK of each new manager; empty: the house network's "mediation" instance.
  static inline std::function<std::unique_ptr<MediationNetwork>()> networkFactory;
  static inline std::function<void(MediationAdsManager&, RewardedAdType)> grantReward;

  MediationAdsManager();
  ~MediationAdsManager() override;

  std::string _interstitialAdUnitId;
  int _interstitialRetryAttempt = 0;
  std::string _rewardedAdUnitID;
  int _rewardedRetryAttempt = 0;
  RewardedAdType _currentRewardAdType = RewardedAdType::FreeEnergy;
  int FreeCoinAmount = 0;

  // Seconds before the load after `attempt` consecutive failures: 2^min(6, attempt).
  static float RetryDelay(int attempt);

  void ShowInterstitialAd();
  bool IsInterstitialReady() const;
  void ShowRewardedAd(RewardedAdType rewardedAdType);
  bool IsRewardedReady() const;
  void LoadInterstitial();
  void LoadRewardedAd();

  void OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo,
                                            const MediationAdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& errorInfo,
                                        const MediationAdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MediationReward& reward,
                                       const MediationAdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);

  MediationNetwork& Network() { return *_network; }
  // Seconds of the retry now waiting for each format; 0 when none waits.
  float InterstitialRetryDelay() const { return _interstitialRetryDelay; }
  float RewardedRetryDelay() const { return _rewardedRetryDelay; }

  static std::string_view RewardedAdTypeName(RewardedAdType type);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  engine::Routine RetryAfter(float seconds, void (MediationAdsManager::*load)(), float MediationAdsManager::*waiting);
  void ScheduleRetry(int& attempt, float MediationAdsManager::*waiting, void (MediationAdsManager::*load)(),
                     std::string_view format, const MediationErrorInfo& errorInfo);

  std::unique_ptr<MediationNetwork> _network;
  MainLoopMailbox _mailbox;
  float _interstitialRetryDelay = 0;
  float _rewardedRetryDelay = 0;
};
