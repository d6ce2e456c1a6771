/*
 * Turns an AdNetwork, which hands out ad objects, into a MediationNetwork, which keeps ads by unit
 * id and reports through event handlers. A load's answer lands in a callback that stores the ad
 * and raises loaded, or raises loadFailed when no ad came. A show looks the ad up, ties its
 * full-screen callbacks to the subscribed events and starts it. All of this works on one shared
 * State, which the load callbacks hold only weakly. Subscribe before loading, because a load
 * callback uses whatever handlers are set when it runs.
 */
#include "services/LocalMediationNetwork.h"

#include <map>

struct LocalMediationNetwork::State {
  std::unique_ptr<AdNetwork> network;
  std::string sdkKey;
  InterstitialEvents interstitialEvents;
  RewardedEvents rewardedEvents;
  std::map<std::string, std::unique_ptr<InterstitialAd>> interstitials;
  std::map<std::string, std::unique_ptr<RewardedAd>> rewarded;
};

namespace {

constexpr int kNoFillCode = 204;
constexpr int kDisplayFailedCode = -23;
constexpr const char* kNetworkName = "House";

MediationAdInfo Info(const std::string& unitId) { return MediationAdInfo{unitId, kNetworkName, 0}; }

// An unknown unit id and a null entry both count as not ready; otherwise the ad itself decides
// through CanShowAd.
template <class Ad>
bool Ready(const std::map<std::string, std::unique_ptr<Ad>>& ads, const std::string& unitId) {
  auto found = ads.find(unitId);
  return found != ads.end() && found->second && found->second->CanShowAd();
}

// Calls Destroy before the erase frees the ad object. An unknown id is left alone, so the first
// load of a unit passes through without effect.
template <class Ad>
void Drop(std::map<std::string, std::unique_ptr<Ad>>& ads, const std::string& unitId) {
  auto found = ads.find(unitId);
  if (found == ads.end()) return;
  if (found->second) found->second->Destroy();
  ads.erase(found);
}

void Call(const std::function<void(std::string, MediationAdInfo)>& event, const std::string& unitId) {
  if (event) event(unitId, Info(unitId));
}

// The show's reports as the format's notifications.
template <class Events>
FullScreenContentCallbacks ShowNotifications(const Events& events, const std::string& unitId) {
  FullScreenContentCallbacks callbacks;
  // The lambdas hold their own copies of the handlers and the id, so a show under way keeps the
  // handlers it began with and doesn't need State.
  callbacks.onAdFullScreenContentOpened = [events, unitId] { Call(events.displayed, unitId); };
  callbacks.onAdFullScreenContentClosed = [events, unitId] { Call(events.hidden, unitId); };
  callbacks.onAdFullScreenContentFailed = [events, unitId](std::string error) {
    // The ad reports a failure as text only, so the code is a fixed one and the text becomes the
    // message.
    if (events.displayFailed) events.displayFailed(unitId, MediationErrorInfo{kDisplayFailedCode, error}, Info(unitId));
  };
  return callbacks;
}

}  // namespace

// The network must not be null: Initialize and both loads dereference it unchecked.
LocalMediationNetwork::LocalMediationNetwork(std::unique_ptr<AdNetwork> network) : _state(std::make_shared<State>()) {
  _state->network = std::move(network);
}

LocalMediationNetwork::~LocalMediationNetwork() {
  for (auto& [unit, ad] : _state->interstitials)
    if (ad) ad->Destroy();
  for (auto& [unit, ad] : _state->rewarded)
    if (ad) ad->Destroy();
}

void LocalMediationNetwork::SetSdkKey(const std::string& key) { _state->sdkKey = key; }

const std::string& LocalMediationNetwork::SdkKey() const { return _state->sdkKey; }

void LocalMediationNetwork::Initialize(std::function<void()> onSdkInitialized) {
  _state->network->Initialize(std::move(onSdkInitialized));
}

void LocalMediationNetwork::SubscribeInterstitialEvents(InterstitialEvents events) {
  _state->interstitialEvents = std::move(events);
}

void LocalMediationNetwork::SubscribeRewardedEvents(RewardedEvents events) { _state->rewardedEvents = std::move(events); }

void LocalMediationNetwork::LoadInterstitial(const std::string& adUnitId) {
  // State owns the network, so a strong pointer in a callback the network keeps would form a cycle
  // and neither would be freed. With a weak one, an answer that comes after destruction finds
  // nothing to lock and is dropped.
  std::weak_ptr<State> weak = _state;
  _state->network->LoadInterstitialAd(adUnitId, AdRequest{}, [weak, adUnitId](std::unique_ptr<InterstitialAd> ad, std::string error) {
    auto state = weak.lock();
    if (!state) return;
    const InterstitialEvents& events = state->interstitialEvents;
    if (!ad) {
      if (events.loadFailed) events.loadFailed(adUnitId, MediationErrorInfo{kNoFillCode, error});
      return;
    }
    // Assigning over the old entry would free that ad without its Destroy call. This runs only
    // when a new ad came, so a failed load leaves an earlier ad in place.
    Drop(state->interstitials, adUnitId);
    state->interstitials[adUnitId] = std::move(ad);
    // Raised after the ad is stored, so a handler that asks IsInterstitialReady at once looks at
    // the new ad.
    Call(events.loaded, adUnitId);
  });
}

bool LocalMediationNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  return Ready(_state->interstitials, adUnitId);
}

void LocalMediationNetwork::ShowInterstitial(const std::string& adUnitId) {
  // Returns without any notification when nothing can be shown. It also protects the lookup below,
  // where operator[] would insert a null entry for an unknown id.
  if (!IsInterstitialReady(adUnitId)) return;
  InterstitialAd& ad = *_state->interstitials[adUnitId];
  // Set before Show, so that a report made from inside Show already has its handlers.
  ad.SetFullScreenContentCallbacks(ShowNotifications(_state->interstitialEvents, adUnitId));
  ad.Show();
}

void LocalMediationNetwork::LoadRewardedAd(const std::string& adUnitId) {
  std::weak_ptr<State> weak = _state;
  _state->network->LoadRewardedAd(adUnitId, AdRequest{}, [weak, adUnitId](std::unique_ptr<RewardedAd> ad, std::string error) {
    auto state = weak.lock();
    if (!state) return;
    const RewardedEvents& events = state->rewardedEvents;
    if (!ad) {
      if (events.loadFailed) events.loadFailed(adUnitId, MediationErrorInfo{kNoFillCode, error});
      return;
    }
    Drop(state->rewarded, adUnitId);
    state->rewarded[adUnitId] = std::move(ad);
    Call(events.loaded, adUnitId);
  });
}

bool LocalMediationNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
  return Ready(_state->rewarded, adUnitId);
}

void LocalMediationNetwork::ShowRewardedAd(const std::string& adUnitId) {
  if (!IsRewardedAdReady(adUnitId)) return;
  RewardedAd& ad = *_state->rewarded[adUnitId];
  // One copy serves both the full-screen callbacks and the reward lambda, so a new subscription
  // during the show can't split them between two sets of handlers.
  const RewardedEvents events = _state->rewardedEvents;
  ad.SetFullScreenContentCallbacks(ShowNotifications(events, adUnitId));
  ad.Show([events, adUnitId](AdReward reward) {
    // The cast to int drops any fraction: an amount of 2.9 is reported as 2.
    if (events.receivedReward)
      events.receivedReward(adUnitId, MediationReward{reward.type, static_cast<int>(reward.amount)}, Info(adUnitId));
  });
}
