#pragma once
// LocalMediationNetwork: the mediation SDK's side played by an AdNetwork of our own (the house
// network's second instance): one ad held per unit id, every step told as a notification.
#include <memory>

#include "services/AdNetwork.h"
#include "services/MediationNetwork.h"

class LocalMediationNetwork final : public MediationNetwork {
 public:
  explicit LocalMediationNetwork(std::unique_ptr<AdNetwork> network);
  ~LocalMediationNetwork() override;

  void SetSdkKey(const std::string& key) override;
  void Initialize(std::function<void()> onSdkInitialized) override;
  void SubscribeInterstitialEvents(InterstitialEvents events) override;
  void SubscribeRewardedEvents(RewardedEvents events) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId) override;

  const std::string& SdkKey() const;

 private:
  struct State;
  // Shared with the network's callbacks, which may come after this is gone.
  std::shared_ptr<State> _state;
};
