/*
 * Runs a load, show and reload cycle for each of two ad formats. Start initializes the network,
 * and its answer leads to subscribing both sets of events and making the first loads.
 * Notifications pass through _mailbox and reach their handlers from Update, so nothing is handled
 * unless Update keeps running. A failed load goes through ScheduleRetry to the RetryAfter routine,
 * while an ad that was closed or failed to display is followed by a new load at once.
 */
#include "services/MediationAdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "services/AdSettings.h"
#include "services/HouseAdNetwork.h"
#include "services/LocalMediationNetwork.h"

namespace {

using Manager = MediationAdsManager;

// A notification handler for the SDK: the call waits in the mailbox for the game loop.
template <class... A>
auto Queued(const MainLoopMailbox::Post& post, Manager* self, void (Manager::*handler)(const A&...)) {
  // The arguments are taken by value and copied into the posted call, because the handler runs
  // after the notification has returned. The raw self pointer is used only from Drain, which the
  // manager itself calls on its own mailbox.
  return [post, self, handler](A... args) { post([self, handler, args...] { (self->*handler)(args...); }); };
}

}  // namespace

MediationAdsManager::MediationAdsManager()
    : _interstitialAdUnitId(MediationAdSettings::kInterstitialAdUnitId),
      _rewardedAdUnitID(MediationAdSettings::kRewardedAdUnitId),
      _network(networkFactory ? networkFactory() : nullptr) {
  // Also covers a factory that is set but returns null, so the rest of the class can use _network
  // without checking it.
  if (!_network) _network = std::make_unique<LocalMediationNetwork>(std::make_unique<HouseAdNetwork>("mediation"));
}

MediationAdsManager::~MediationAdsManager() = default;

float MediationAdsManager::RetryDelay(int attempt) {
  // The clamp bounds both ends: attempt 3 gives 8 s, attempt 9 is cut to 6 and gives 64 s, and a
  // negative attempt counts as 0 and gives 1 s.
  return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, kLongestBackOffExponent)));
}

void MediationAdsManager::Awake() {
  // The first manager to wake keeps the slot. OnDestroy clears it only for its holder, so
  // destroying another manager leaves Instance alone.
  if (!Instance) Instance = this;
}

void MediationAdsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MediationAdsManager::Update() { _mailbox.Drain(); }

void MediationAdsManager::Start() {
  auto post = _mailbox.Poster();
  _network->SetSdkKey(std::string(MediationAdSettings::kSdkKey));
  // The network may answer on its own thread or from inside this call. Posting the answer moves
  // the setup to a later Drain in either case.
  _network->Initialize([post, this] { post([this] { OnSdkInitialized(); }); });
}

void MediationAdsManager::OnSdkInitialized() {
  engine::Log::Info("Mediation SDK is initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void MediationAdsManager::InitializeInterstitialAds() {
  const auto post = _mailbox.Poster();
  MediationNetwork::InterstitialEvents events;
  events.loaded = Queued(post, this, &Manager::OnInterstitialLoadedEvent);
  events.loadFailed = Queued(post, this, &Manager::OnInterstitialLoadFailedEvent);
  events.displayed = Queued(post, this, &Manager::OnInterstitialDisplayedEvent);
  events.clicked = Queued(post, this, &Manager::OnInterstitialClickedEvent);
  events.hidden = Queued(post, this, &Manager::OnInterstitialHiddenEvent);
  events.displayFailed = Queued(post, this, &Manager::OnInterstitialAdFailedToDisplayEvent);
  // Subscribed before the first load, since the network may answer inside the load call and that
  // answer would find no handlers.
  _network->SubscribeInterstitialEvents(std::move(events));
  LoadInterstitial();
}

void MediationAdsManager::InitializeRewardedAds() {
  const auto post = _mailbox.Poster();
  MediationNetwork::RewardedEvents events;
  events.loaded = Queued(post, this, &Manager::OnRewardedAdLoadedEvent);
  events.loadFailed = Queued(post, this, &Manager::OnRewardedAdLoadFailedEvent);
  events.displayed = Queued(post, this, &Manager::OnRewardedAdDisplayedEvent);
  events.clicked = Queued(post, this, &Manager::OnRewardedAdClickedEvent);
  events.revenuePaid = Queued(post, this, &Manager::OnRewardedAdRevenuePaidEvent);
  events.hidden = Queued(post, this, &Manager::OnRewardedAdHiddenEvent);
  events.displayFailed = Queued(post, this, &Manager::OnRewardedAdFailedToDisplayEvent);
  events.receivedReward = Queued(post, this, &Manager::OnRewardedAdReceivedRewardEvent);
  _network->SubscribeRewardedEvents(std::move(events));
  LoadRewardedAd();
}

// ---- Operations ----

void MediationAdsManager::ShowInterstitialAd() {
  if (IsInterstitialReady()) _network->ShowInterstitial(_interstitialAdUnitId);
}

bool MediationAdsManager::IsInterstitialReady() const { return _network->IsInterstitialReady(_interstitialAdUnitId); }

void MediationAdsManager::ShowRewardedAd(RewardedAdType rewardedAdType) {
  if (!IsRewardedReady()) return;
  // Set before the show because the reward handler reads it to know which offer to grant. It comes
  // after the ready check, so a refused request doesn't change the offer of an ad already on
  // screen.
  _currentRewardAdType = rewardedAdType;
  _network->ShowRewardedAd(_rewardedAdUnitID);
}

bool MediationAdsManager::IsRewardedReady() const { return _network->IsRewardedAdReady(_rewardedAdUnitID); }

void MediationAdsManager::LoadInterstitial() {
  // Zero means that no retry is waiting. RetryAfter ends by calling this, which is how its own
  // wait gets cleared.
  _interstitialRetryDelay = 0;
  _network->LoadInterstitial(_interstitialAdUnitId);
}

void MediationAdsManager::LoadRewardedAd() {
  _rewardedRetryDelay = 0;
  _network->LoadRewardedAd(_rewardedAdUnitID);
}

// ---- Load results: back off on failure, start over on success ----

engine::Routine MediationAdsManager::RetryAfter(float seconds, void (MediationAdsManager::*load)(),
                                                float MediationAdsManager::*waiting) {
  // Written before the routine suspends, so the delay can be read during the wait. The member
  // pointers let one routine serve both formats.
  this->*waiting = seconds;
  co_await engine::Wait(seconds);
  (this->*load)();
}

// The attempt is a reference to the format's own counter, raised before the delay is worked out.
// The first failure therefore waits 2^1 = 2 s, the second 4 s, and the sixth and later ones 64 s.
void MediationAdsManager::ScheduleRetry(int& attempt, float MediationAdsManager::*waiting,
                                        void (MediationAdsManager::*load)(), std::string_view format,
                                        const MediationErrorInfo& errorInfo) {
  ++attempt;
  const float delay = RetryDelay(attempt);
  engine::Log::Info("Mediation {} ad failed to load ({}): attempt {}, next load in {} s", format, errorInfo.message,
                    attempt, delay);
  StartRoutine(RetryAfter(delay, load, waiting));
}

void MediationAdsManager::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) {
  // Only a load that fills resets the count; starting a load doesn't, or the delay would never
  // grow past the first step.
  _interstitialRetryAttempt = 0;
  engine::Log::Info("Mediation interstitial ad loaded");
}

void MediationAdsManager::OnInterstitialLoadFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
  ScheduleRetry(_interstitialRetryAttempt, &Manager::_interstitialRetryDelay, &Manager::LoadInterstitial,
                "interstitial", errorInfo);
}

void MediationAdsManager::OnInterstitialDisplayedEvent(const std::string&, const MediationAdInfo&) {}

void MediationAdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                               const MediationAdInfo&) {
  engine::Log::Info("Mediation interstitial ad failed to display ({}); loading another", errorInfo.message);
  // A display failure leaves the retry count alone and loads without a delay; only failed loads
  // back off.
  LoadInterstitial();
}

void MediationAdsManager::OnInterstitialClickedEvent(const std::string&, const MediationAdInfo&) {}

// Loading waits until the ad is closed. LocalMediationNetwork holds one ad per unit and destroys
// the old one when a new one arrives, so loading on display could destroy the ad still on screen.
void MediationAdsManager::OnInterstitialHiddenEvent(const std::string&, const MediationAdInfo&) { LoadInterstitial(); }

void MediationAdsManager::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
  _rewardedRetryAttempt = 0;
  engine::Log::Info("Mediation rewarded ad loaded");
}

void MediationAdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const MediationErrorInfo& errorInfo) {
  // The counter and delay are separate from the interstitial's, so failures of one format don't
  // lengthen the waits of the other.
  ScheduleRetry(_rewardedRetryAttempt, &Manager::_rewardedRetryDelay, &Manager::LoadRewardedAd, "rewarded", errorInfo);
}

void MediationAdsManager::OnRewardedAdDisplayedEvent(const std::string&, const MediationAdInfo&) {}

void MediationAdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo& errorInfo,
                                                           const MediationAdInfo&) {
  engine::Log::Info("Mediation rewarded ad failed to display ({}); loading another", errorInfo.message);
  LoadRewardedAd();
}

void MediationAdsManager::OnRewardedAdClickedEvent(const std::string&, const MediationAdInfo&) {}

void MediationAdsManager::OnRewardedAdHiddenEvent(const std::string&, const MediationAdInfo&) { LoadRewardedAd(); }

// The reward is the offer of the ad being shown, whatever label and amount the SDK gives.
void MediationAdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const MediationReward& reward,
                                                          const MediationAdInfo&) {
  // The SDK's label and amount go to the log and nowhere else.
  engine::Log::Info("Mediation rewarded ad rewarded the user. Offer: {}, SDK reward: {} {}",
                    RewardedAdTypeName(_currentRewardAdType), reward.amount, reward.label);
  // With no grantReward installed, the reward is logged but nothing is granted.
  if (grantReward) grantReward(*this, _currentRewardAdType);
}

void MediationAdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const MediationAdInfo&) {}

// ---- Scripts and the inspector ----

std::string_view MediationAdsManager::RewardedAdTypeName(RewardedAdType type) {
  switch (type) {
    case RewardedAdType::FreeEnergy: return "FreeEnergy";
    case RewardedAdType::FreeCoin: return "FreeCoin";
    case RewardedAdType::DoubleCoin: return "DoubleCoin";
  }
  // Reached only for a value outside the three enumerators, such as one cast from another integer.
  return "";
}

void MediationAdsManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, _interstitialAdUnitId, _interstitialRetryAttempt, _rewardedAdUnitID, _rewardedRetryAttempt,
             FreeCoinAmount, _interstitialRetryDelay, _rewardedRetryDelay)
      .Field("_currentRewardAdType", std::string(RewardedAdTypeName(_currentRewardAdType)))
      .Field("interstitialReady", IsInterstitialReady())
      .Field("rewardedReady", IsRewardedReady());
}

bool MediationAdsManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // Compares the name with each type's own name, so the spelling and case must match exactly. A
  // match ends the search even when no ad is ready and nothing is shown; the warning is for
  // unknown names.
  const auto showRewardedAd = [this](std::string_view name) {
    for (auto type : {RewardedAdType::FreeEnergy, RewardedAdType::FreeCoin, RewardedAdType::DoubleCoin})
      if (name == RewardedAdTypeName(type)) return ShowRewardedAd(type);
    engine::Log::Warning("MediationAdsManager.ShowRewardedAd needs FreeEnergy, FreeCoin or DoubleCoin");
  };
  // A method not handled by this table falls through to Component::Invoke.
  return engine::Methods(*this, method, args)
             .On("ShowRewardedAd", showRewardedAd)
             .On("SetFreeCoinAmount", [this](int amount) { FreeCoinAmount = amount; })
             GM_METHODS(ShowInterstitialAd, LoadInterstitial, LoadRewardedAd)
         || Component::Invoke(method, args);
}
