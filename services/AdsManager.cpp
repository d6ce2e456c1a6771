/*
 * Keeps one rewarded ad, one interstitial and one banner from an ad network and shows them on
 * request. Start initializes the network and then loads both full-screen formats. Whatever the
 * network reports goes through the mailbox as a queued call, and Update runs those calls, so the
 * ad slots change only on the game loop. A load empties its slot first and fills it when the
 * result is handled; an earned reward or a failed show leads to the next load. Scripts reach the
 * same methods by name through Invoke.
 */
#include "services/AdsManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "services/AdSettings.h"
#include "services/OfflineAdNetwork.h"

namespace {

AdRequest KeywordRequest() { return AdRequest{{std::string(AdSettings::kRequestKeyword)}}; }

// Tells the network to destroy the ad before the object is freed, and leaves the slot null. An
// empty slot is skipped, so callers need not check.
template <class Ad>
void DropAd(std::unique_ptr<Ad>& ad) {
  if (!ad) return;
  ad->Destroy();
  ad.reset();
}

using Post = MainLoopMailbox::Post;

// The network's callback for a loaded full-screen ad: queues the manager's `loaded` for the game
// loop. Queued calls are copied, so the move-only ad waits in a shared holder.
template <class Ad, class Manager>
auto QueueLoaded(Post post, Manager* manager, void (Manager::*loaded)(std::unique_ptr<Ad>, const std::string&)) {
  // The outer call may run on a network thread and touches nothing of the manager; it only passes
  // the pointer on. The ad is moved out of the holder when the queued call runs, so that call can
  // deliver it once.
  return [post = std::move(post), manager, loaded](std::unique_ptr<Ad> ad, std::string error) {
    auto held = std::make_shared<std::unique_ptr<Ad>>(std::move(ad));
    post([manager, loaded, held, error] { (manager->*loaded)(std::move(*held), error); });
  };
}

// Two loads in flight: the one that reports last stays.
template <class Ad>
void KeepLoaded(std::unique_ptr<Ad>& slot, std::unique_ptr<Ad> ad, const std::string& error,
                std::string_view failedText, std::string_view loadedText) {
  // Any error text counts as a failure, even if an ad came with it. The slot is left alone, so an
  // ad delivered by another load stays usable.
  if (!ad || !error.empty()) {
    engine::Log::Error(std::string(failedText) + error);
    return;
  }
  // Logged before the move below, which leaves `ad` null.
  engine::Log::Info(std::string(loadedText) + ad->ResponseInfo());
  DropAd(slot);
  slot = std::move(ad);
}

}  // namespace

AdsManager::AdsManager()
    : _bannerAdUnitId(AdSettings::kBannerAdUnitId),
      _rewardedAdUnitId(AdSettings::kRewardedAdUnitId),
      _interstitialAdUnitId(AdSettings::kInterstitialAdUnitId),
      _network(networkFactory ? networkFactory() : nullptr) {
  // Covers both an empty factory and one that returns null, so the other methods use the network
  // without a check.
  if (!_network) _network = std::make_unique<OfflineAdNetwork>();
}

AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
  // The first manager to wake keeps the place; a later one works on its own ads without being
  // reachable through Instance.
  if (!Instance) Instance = this;
}

void AdsManager::OnDestroy() {
  // A manager that never held the place must not clear it for the one that does.
  if (Instance == this) Instance = nullptr;
  // Released here while the network still exists. Members are destroyed in reverse order of
  // declaration, so in the destructor the network would go before the banner and the ads.
  DropAd(rewardedAd);
  DropAd(interstitialAd);
  if (_bannerView) _bannerView->Destroy();
  _bannerView.reset();
}

void AdsManager::Start() {
  auto post = _mailbox.Poster();
  // Whatever the status of the initialization, the loads follow it.
  _network->Initialize([post, this] {
    post([this] {
      LoadRewardedAd();
      LoadInterstitialAd();
    });
  });
}

// The network's callbacks only copy `this` into a queued call; the call runs in this manager's
// own Update, so it never reaches a manager that is gone.
void AdsManager::Update() { _mailbox.Drain(); }

// An ad that fails to show is spent: a fresh one loads, and nothing is granted.
FullScreenContentCallbacks AdsManager::ShowCallbacks(std::string_view format, void (AdsManager::*reload)()) {
  // The queued calls keep `format` as a view and run after this method has returned, so it must
  // refer to text that lives on, such as the literals passed by the show methods.
  auto post = _mailbox.Poster();
  FullScreenContentCallbacks callbacks;
  // Closing is only logged. The next rewarded load comes from the earned reward or from a show
  // request that finds no ad; the next interstitial load has to be asked for.
  callbacks.onAdFullScreenContentClosed = [post, format] {
    post([format] { engine::Log::Info("{} ad full screen content closed.", format); });
  };
  callbacks.onAdFullScreenContentFailed = [post, this, format, reload](std::string error) {
    post([this, format, reload, error] {
      engine::Log::Error("{} ad failed to open full screen content with error : {}", format, error);
      (this->*reload)();
    });
  };
  return callbacks;
}

// ---- Rewarded ads ----

void AdsManager::LoadRewardedAd() {
  // Emptied before the request, so the ready check answers false until the new ad has been handled
  // in Update.
  DropAd(rewardedAd);
  engine::Log::Info("Loading the rewarded ad.");
  _network->SetRequestConfiguration(
      {AdSettings::kTagForChildDirectedTreatment, std::string(AdSettings::kMaxAdContentRating)});
  _network->LoadRewardedAd(_rewardedAdUnitId, AdRequest{}, QueueLoaded(_mailbox.Poster(), this, &AdsManager::OnRewardedLoaded));
}

void AdsManager::OnRewardedLoaded(std::unique_ptr<RewardedAd> ad, const std::string& error) {
  KeepLoaded(rewardedAd, std::move(ad), error, "Rewarded ad failed to load an ad with error : ",
             "Rewarded ad loaded with response : ");
}

bool AdsManager::IsRewardedReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdsManager::ShowRewardedAd(RewardedAdType rewardedAdType) {
  if (!IsRewardedReady()) {
    // Nothing is shown by this call, and the request is not remembered: once the load has arrived,
    // the caller has to ask again.
    LoadRewardedAd();
    return;
  }
  auto post = _mailbox.Poster();
  // Set before Show, because the network may report from inside that call.
  rewardedAd->SetFullScreenContentCallbacks(ShowCallbacks("Rewarded", &AdsManager::LoadRewardedAd));
  rewardedAd->Show([post, this, rewardedAdType](AdReward reward) {
    // Handling the reward ends in a load that destroys this very ad. Queueing it keeps that from
    // happening while the ad's own Show is still running.
    post([this, rewardedAdType, reward] { OnUserEarnedReward(rewardedAdType, reward); });
  });
}

void AdsManager::OnUserEarnedReward(RewardedAdType type, const AdReward& reward) {
  engine::Log::Info("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type, reward.amount);
  if (grantReward) grantReward(*this, type);
  // The shown ad is spent, so its replacement is requested whether or not a grant hook is
  // installed.
  LoadRewardedAd();
}

// ---- Interstitial ads ----

void AdsManager::LoadInterstitialAd() {
  DropAd(interstitialAd);
  engine::Log::Info("Loading the interstitial ad.");
  _network->LoadInterstitialAd(_interstitialAdUnitId, KeywordRequest(),
                               QueueLoaded(_mailbox.Poster(), this, &AdsManager::OnInterstitialLoaded));
}

void AdsManager::OnInterstitialLoaded(std::unique_ptr<InterstitialAd> ad, const std::string& error) {
  KeepLoaded(interstitialAd, std::move(ad), error, "interstitial ad failed to load an ad with error : ",
             "Interstitial ad loaded with response : ");
}

bool AdsManager::IsInterstitialReady() const { return interstitialAd && interstitialAd->CanShowAd(); }

void AdsManager::ShowInterstitialAd() {
  // Unlike the rewarded ad, a missing interstitial starts no load here.
  if (!IsInterstitialReady()) {
    engine::Log::Error("Interstitial ad is not ready yet.");
    return;
  }
  engine::Log::Info("Showing interstitial ad.");
  interstitialAd->SetFullScreenContentCallbacks(ShowCallbacks("Interstitial", &AdsManager::LoadInterstitialAd));
  interstitialAd->Show();
}

// ---- Banner ----

void AdsManager::CreateBannerView() {
  engine::Log::Info("Creating banner view");
  // The old banner is destroyed before its slot is filled again; otherwise it would be freed
  // without its Destroy call.
  if (_bannerView) DestroyBannerAd();
  _bannerView = _network->CreateBannerView(_bannerAdUnitId, AdBannerPosition::Bottom);
}

void AdsManager::LoadBannerAd() {
  if (!_bannerView) CreateBannerView();
  // The network may have returned no banner; the request is then dropped.
  if (!_bannerView) return;
  const AdRequest request = KeywordRequest();
  engine::Log::Info("Loading banner ad.");
  _bannerView->LoadAd(request);
}

void AdsManager::DestroyBannerAd() {
  if (!_bannerView) return;
  engine::Log::Info("Destroying banner ad.");
  _bannerView->Destroy();
  _bannerView.reset();
}

// ---- Scripts and the inspector ----

std::string_view AdsManager::RewardedAdTypeName(RewardedAdType type) {
  // These names are also what scripts pass in, since parsing compares against them. A value
  // outside the enumeration gives an empty name.
  switch (type) {
    case RewardedAdType::FreeEnergy: return "FreeEnergy";
    case RewardedAdType::FreeCoin: return "FreeCoin";
    case RewardedAdType::DoubleCoin: return "DoubleCoin";
  }
  return "";
}

bool AdsManager::ParseRewardedAdType(std::string_view name, RewardedAdType& out) {
  // A new reward type must be added to this list as well, or its name will not parse. On failure
  // `out` keeps its old value.
  for (auto type : {RewardedAdType::FreeEnergy, RewardedAdType::FreeCoin, RewardedAdType::DoubleCoin})
    if (name == RewardedAdTypeName(type)) {
      out = type;
      return true;
    }
  return false;
}

void AdsManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, FreeCoinAmount, _bannerAdUnitId, _rewardedAdUnitId, _interstitialAdUnitId)
      .Field("_bannerView", _bannerView ? "BannerView" : "")
      .Field("rewardedAd", rewardedAd ? "RewardedAd" : "")
      .Field("interstitialAd", interstitialAd ? "InterstitialAd" : "")
      .Field("rewardedReady", IsRewardedReady())
      .Field("interstitialReady", IsInterstitialReady());
}

namespace {

// The argument as a rewarded ad type: its name, or its number.
bool RewardedAdTypeArgument(const std::vector<engine::Value>& args, AdsManager::RewardedAdType& out) {
  if (args.size() != 1) return false;
  if (const auto* name = std::get_if<std::string>(&args[0])) return AdsManager::ParseRewardedAdType(*name, out);
  // Only whole numbers from 0 to 2 pass: 1 gives FreeCoin, while 1.5, 3 and NaN are refused. The
  // range is checked before the cast, as converting a double that does not fit an int is
  // undefined. The upper bound has to follow the last enumerator.
  if (const auto* number = std::get_if<double>(&args[0]);
      number && *number >= 0 && *number <= 2 && *number == std::floor(*number)) {
    out = static_cast<AdsManager::RewardedAdType>(static_cast<int>(*number));
    return true;
  }
  return false;
}

}  // namespace

bool AdsManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  const auto showRewardedAd = [this](const std::vector<engine::Value>& typeArgs) {
    // Left unset on purpose of the parser: it is read only after the argument has been accepted.
    RewardedAdType type;
    if (RewardedAdTypeArgument(typeArgs, type)) ShowRewardedAd(type);
    else engine::Log::Warning("AdsManager.ShowRewardedAd needs FreeEnergy, FreeCoin or DoubleCoin");
  };
  // ShowRewardedAd has its own entry because it takes an argument; the methods in the macro take
  // none. A name that matches neither goes on to the base class.
  return engine::Methods(*this, method, args)
             .On("ShowRewardedAd", showRewardedAd)
             GM_METHODS(LoadRewardedAd, LoadInterstitialAd, ShowInterstitialAd, CreateBannerView, LoadBannerAd,
                        DestroyBannerAd)
         || Component::Invoke(method, args);
}
