#pragma once
// MediationNetwork: what MediationAdsManager needs of the second ad network, a mediation SDK
// that keeps ads by unit id and reports everything through notifications. Like AdNetwork, it
// may report on any thread, at any later moment or at once inside the call.
#include <functional>
#include <string>

struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  double revenue = 0;
};

struct MediationErrorInfo {
  int code = 0;
  std::string message;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

class MediationNetwork {
 public:
  using AdEvent = std::function<void(std::string adUnitId, MediationAdInfo info)>;
  using LoadFailedEvent = std::function<void(std::string adUnitId, MediationErrorInfo error)>;
  using DisplayFailedEvent = std::function<void(std::string adUnitId, MediationErrorInfo error, MediationAdInfo info)>;
  using RewardEvent = std::function<void(std::string adUnitId, MediationReward reward, MediationAdInfo info)>;

  struct InterstitialEvents {
    AdEvent loaded;
    LoadFailedEvent loadFailed;
    AdEvent displayed;
    AdEvent clicked;
    AdEvent hidden;  // the player closed it
    DisplayFailedEvent displayFailed;
  };
  struct RewardedEvents {
    AdEvent loaded;
    LoadFailedEvent loadFailed;
    AdEvent displayed;
    AdEvent clicked;
    AdEvent revenuePaid;
    AdEvent hidden;
    DisplayFailedEvent displayFailed;
    RewardEvent receivedReward;
  };

  virtual ~MediationNetwork() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize(std::function<void()> onSdkInitialized) = 0;
  virtual void SubscribeInterstitialEvents(InterstitialEvents events) = 0;
  virtual void SubscribeRewardedEvents(RewardedEvents events) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
};
