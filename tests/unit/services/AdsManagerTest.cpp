/*
 * Drives AdsManager against a fake ad network that answers from another thread, and checks that
 * the answers take effect only when the game loop steps. One NetworkState is shared by the test,
 * the network and its interstitial ads: switches go in through it, and counts and captured
 * requests come out. A test sets its hooks and switches, boots the manager, acts, then steps a
 * frame so that waiting results arrive. Tests that install no fake use the manager's default
 * network, where loads end in "No fill."
 */
#include "services/AdsManager.h"

#include <thread>

#include "engine/core/SceneObject.h"
#include "services/AdSettings.h"
#include "ServicesFixture.h"

namespace {

// What a fake network saw and how it answers; callbacks come from a worker thread, as a real
// network's may.
struct NetworkState {
  bool fill = true;
  // Copied into each rewarded ad when its load is requested, so it has to be set before the
  // manager boots to affect the first ad.
  bool failShows = false;
  // While set, rewarded loads are counted but not answered; their callbacks collect in
  // heldRewardedLoads for the test to call later.
  bool holdRewardedLoads = false;
  int rewardedLoads = 0;
  int interstitialShows = 0;
  AdRequestConfiguration configuration;
  AdRequest interstitialRequest;
  std::vector<AdNetwork::RewardedLoaded> heldRewardedLoads;
};

// Runs the call on a new thread and waits for it. Callbacks therefore arrive off the game loop's
// thread, yet in a fixed order, and have returned before the fake network's own method does.
void OnWorker(std::function<void()> call) { std::thread(std::move(call)).join(); }

class FakeRewardedAd final : public RewardedAd {
 public:
  explicit FakeRewardedAd(bool failShow = false) : _failShow(failShow) {}
  bool CanShowAd() const override { return !_shown; }
  std::string ResponseInfo() const override { return "fake rewarded response"; }
  void SetFullScreenContentCallbacks(FullScreenContentCallbacks callbacks) override { _callbacks = std::move(callbacks); }
  void Show(std::function<void(AdReward)> earned) override {
    // Set before either outcome, so the ad is spent even when showing it fails, and CanShowAd() is
    // false from then on.
    _shown = true;
    // A failed show returns without calling earned. The failure callback must have been set
    // beforehand: an empty one would throw on the worker thread and end the process. It is copied
    // into the lambda, so it does not depend on this ad's member while it runs.
    if (_failShow) return OnWorker([failed = _callbacks.onAdFullScreenContentFailed] { failed("Display error."); });
    OnWorker([earned] { earned({"coins", 10}); });
  }
  void Destroy() override {}

 private:
  bool _failShow;
  bool _shown = false;
  FullScreenContentCallbacks _callbacks;
};

class FakeInterstitialAd final : public InterstitialAd {
 public:
  explicit FakeInterstitialAd(std::shared_ptr<NetworkState> state) : _state(std::move(state)) {}
  bool CanShowAd() const override { return true; }
  std::string ResponseInfo() const override { return "fake interstitial response"; }
  void Show() override { ++_state->interstitialShows; }
  void Destroy() override {}

 private:
  std::shared_ptr<NetworkState> _state;
};

class FakeNetwork final : public AdNetwork {
 public:
  explicit FakeNetwork(std::shared_ptr<NetworkState> state) : _state(std::move(state)) {}
  void Initialize(std::function<void()> done) override { OnWorker(done); }
  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override {
    _state->configuration = configuration;
  }
  void LoadRewardedAd(const std::string&, const AdRequest&, RewardedLoaded done) override {
    ++_state->rewardedLoads;
    // The request has already been counted above, so a held load still shows in rewardedLoads.
    if (_state->holdRewardedLoads) return _state->heldRewardedLoads.push_back(done);
    // The switches are read now and captured by value, so the answer reflects the moment of the
    // request.
    const bool fill = _state->fill, failShow = _state->failShows;
    OnWorker([done, fill, failShow] {
      fill ? done(std::make_unique<FakeRewardedAd>(failShow), "") : done(nullptr, "Network error.");
    });
  }
  void LoadInterstitialAd(const std::string&, const AdRequest& request, InterstitialLoaded done) override {
    _state->interstitialRequest = request;
    // A copy of the shared pointer lets the lambda, and the ad it creates, keep the state alive
    // without reaching through the network object.
    auto state = _state;
    OnWorker([done, state] {
      state->fill ? done(std::make_unique<FakeInterstitialAd>(state), "") : done(nullptr, "Network error.");
    });
  }
  std::unique_ptr<BannerView> CreateBannerView(const std::string&, AdBannerPosition) override { return nullptr; }

 private:
  std::shared_ptr<NetworkState> _state;
};

class AdsManagerTest : public servicestest::ServicesTest {
 protected:
  void TearDown() override {
    ServicesTest::TearDown();
    // Both hooks are static and would carry over into the next test. A grantReward left behind
    // would also refer to local variables of a test body that has already returned.
    AdsManager::networkFactory = nullptr;
    AdsManager::grantReward = nullptr;
  }
  void UseFakeNetwork() {
    // Captures the shared pointer by value, so each network the factory makes reports into this
    // fixture's state. Call it before booting, as the tests here do, so the manager finds the
    // factory.
    AdsManager::networkFactory = [state = network] { return std::make_unique<FakeNetwork>(state); };
  }
  void BootWithAdsManager() {
    Boot([](engine::Scene& scene) { scene.CreateObject("AdsManager")->AddComponent<AdsManager>(); });
    Frames(2);  // start, then the network's initialization and the first loads report back
  }
  // Needs a booted manager, as Instance is dereferenced without a check.
  AdsManager& Ads() { return *AdsManager::Instance; }
  // Counts lines that are errors and match the whole text, which is stricter than Log::Count with
  // its partial matches.
  static std::size_t ErrorLines(std::string_view text) {
    std::size_t n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Error && line.text == text) ++n;
    return n;
  }

  std::shared_ptr<NetworkState> network = std::make_shared<NetworkState>();
};

}  // namespace

TEST_F(AdsManagerTest, OfflineEveryLoadFailsWithNoFillAndNothingIsReady) {
  BootWithAdsManager();
  EXPECT_EQ(engine::Log::Count("Loading the rewarded ad."), 1u);
  EXPECT_EQ(engine::Log::Count("Loading the interstitial ad."), 1u);
  EXPECT_EQ(ErrorLines("Rewarded ad failed to load an ad with error : No fill."), 1u);
  EXPECT_EQ(ErrorLines("interstitial ad failed to load an ad with error : No fill."), 1u);
  EXPECT_FALSE(Ads().IsRewardedReady());
  EXPECT_FALSE(Ads().IsInterstitialReady());

  Ads().ShowInterstitialAd();
  EXPECT_EQ(ErrorLines("Interstitial ad is not ready yet."), 1u);
}

TEST_F(AdsManagerTest, ShowingARewardedAdWithNoneReadyStartsALoadAndGrantsNothing) {
  int grants = 0;
  AdsManager::grantReward = [&](AdsManager&, AdsManager::RewardedAdType) { ++grants; };
  BootWithAdsManager();
  Ads().ShowRewardedAd(AdsManager::RewardedAdType::DoubleCoin);
  Frames(1);
  EXPECT_EQ(grants, 0);
  // One load came from booting and the second from the attempt to show; both fail, which gives the
  // two error lines below.
  EXPECT_EQ(engine::Log::Count("Loading the rewarded ad."), 2u);
  EXPECT_EQ(ErrorLines("Rewarded ad failed to load an ad with error : No fill."), 2u);
}

TEST_F(AdsManagerTest, EarnedRewardIsGrantedOnTheGameLoopThenTheNextAdLoads) {
  UseFakeNetwork();
  std::vector<AdsManager::RewardedAdType> granted;
  std::thread::id grantThread;
  AdsManager::grantReward = [&](AdsManager&, AdsManager::RewardedAdType type) {
    granted.push_back(type);
    grantThread = std::this_thread::get_id();
  };
  BootWithAdsManager();
  ASSERT_TRUE(Ads().IsRewardedReady());
  EXPECT_EQ(engine::Log::Count("Rewarded ad loaded with response : fake rewarded response"), 1u);
  EXPECT_TRUE(network->configuration.tagForChildDirectedTreatment);
  EXPECT_EQ(network->configuration.maxAdContentRating, "G");

  Ads().ShowRewardedAd(AdsManager::RewardedAdType::FreeCoin);
  // The fake has already called back from its worker by the time ShowRewardedAd returns, so an
  // empty list shows that the result was queued and not acted on directly.
  EXPECT_TRUE(granted.empty()) << "the reward waits for the game loop";
  Frames(1);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0], AdsManager::RewardedAdType::FreeCoin);
  // The callback came from the worker, but the grant must run on the thread that steps the engine.
  EXPECT_EQ(grantThread, std::this_thread::get_id());
  EXPECT_EQ(engine::Log::Count("Rewarded ad rewarded the user. Type: coins, amount: 10."), 1u);
  EXPECT_EQ(network->rewardedLoads, 2);
  // The second load was requested during the previous frame, and its answer also waits for the
  // loop, hence one more frame.
  Frames(1);
  EXPECT_TRUE(Ads().IsRewardedReady()) << "a fresh ad replaces the spent one";
}

TEST_F(AdsManagerTest, ARewardedAdThatFailsToShowGrantsNothingAndLoadsAnew) {
  UseFakeNetwork();
  // Comes before booting because the first ad takes the switch with it. Its replacement would fail
  // too, but counts as ready until it is shown.
  network->failShows = true;
  int grants = 0;
  AdsManager::grantReward = [&](AdsManager&, AdsManager::RewardedAdType) { ++grants; };
  BootWithAdsManager();
  ASSERT_TRUE(Ads().IsRewardedReady());
  Ads().ShowRewardedAd(AdsManager::RewardedAdType::DoubleCoin);
  EXPECT_EQ(network->rewardedLoads, 1) << "the failure waits for the game loop";
  Frames(1);
  EXPECT_EQ(ErrorLines("Rewarded ad failed to open full screen content with error : Display error."), 1u);
  EXPECT_EQ(network->rewardedLoads, 2);
  Frames(1);
  EXPECT_TRUE(Ads().IsRewardedReady()) << "a fresh ad replaces the one that could not show";
  EXPECT_EQ(grants, 0);
}

TEST_F(AdsManagerTest, ReadyInterstitialIsShownWithTheKeywordRequest) {
  UseFakeNetwork();
  BootWithAdsManager();
  ASSERT_TRUE(Ads().IsInterstitialReady());
  EXPECT_EQ(network->interstitialRequest.keywords, std::vector<std::string>{std::string(AdSettings::kRequestKeyword)});
  Ads().ShowInterstitialAd();
  EXPECT_EQ(engine::Log::Count("Showing interstitial ad."), 1u);
  EXPECT_EQ(network->interstitialShows, 1);
}

TEST_F(AdsManagerTest, ALoadReportingAfterTheManagerIsGoneIsDropped) {
  UseFakeNetwork();
  // Leaves the first load unanswered, so its callback can outlive the manager that asked for it.
  network->holdRewardedLoads = true;
  BootWithAdsManager();
  ASSERT_EQ(network->heldRewardedLoads.size(), 1u);
  engine::Destroy(&Ads().GetSceneObject());
  Frames(1);
  EXPECT_EQ(AdsManager::Instance, nullptr);
  OnWorker([held = network->heldRewardedLoads[0]] { held(std::make_unique<FakeRewardedAd>(), ""); });
  // Gives a result queued by the late callback its chance to run; the count of zero below would
  // prove little without this frame.
  Frames(1);
  EXPECT_EQ(engine::Log::Count("Rewarded ad loaded"), 0u);
}

TEST_F(AdsManagerTest, ASecondManagerLeavesTheFirstAsInstance) {
  Boot([](engine::Scene& scene) {
    scene.CreateObject("First")->AddComponent<AdsManager>();
    scene.CreateObject("Second")->AddComponent<AdsManager>();
  });
  // Instance is checked with an assertion because the next line dereferences it.
  ASSERT_NE(AdsManager::Instance, nullptr);
  EXPECT_EQ(AdsManager::Instance->GetSceneObject().Name(), "First");
}

TEST_F(AdsManagerTest, ScriptsCallTheOperationsByName) {
  BootWithAdsManager();
  // Invoke returns true when the operation exists, whether or not its argument is accepted; an
  // unknown name such as "Fly" gives false.
  EXPECT_TRUE(Ads().Invoke("ShowRewardedAd", {engine::Value{std::string("FreeEnergy")}}));
  EXPECT_TRUE(Ads().Invoke("LoadBannerAd", {}));
  EXPECT_TRUE(Ads().HasBanner());
  EXPECT_EQ(engine::Log::Count("Creating banner view"), 1u);
  EXPECT_TRUE(Ads().Invoke("DestroyBannerAd", {}));
  EXPECT_FALSE(Ads().HasBanner());
  // Refused in turn as an unknown name, a fraction, and a whole number just past the top value 2.
  // Each is still a known operation, so Invoke returns true and the refusal shows in the log.
  for (const engine::Value& wrong : {engine::Value{std::string("Jackpot")}, engine::Value{1.5}, engine::Value{3.0}})
    EXPECT_TRUE(Ads().Invoke("ShowRewardedAd", {wrong}));
  EXPECT_EQ(engine::Log::Count("AdsManager.ShowRewardedAd needs"), 3u) << "a name, or a whole number from 0 to 2";
  EXPECT_FALSE(Ads().Invoke("Fly", {}));
}
