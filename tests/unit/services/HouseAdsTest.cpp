/*
 * Runs simulated ads inside a real engine: a load answers through a callback after a latency, and
 * a show reports opening, closing, reward or failure. The fixture boots a scene with one HouseAds,
 * steps a frame so that its Instance is there, and sets the latency to zero. Time passes only
 * through Frames, so a test places a click at a chosen moment by counting frames, 60 to the
 * second. The last test covers the web bridge, which keeps a single instance.
 */
#include "services/HouseAds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "services/HouseAdNetwork.h"
#include "services/WebGLAdsManager.h"
#include "ServicesFixture.h"

namespace {

struct Shown {
  int opened = 0, closed = 0, earned = 0;
  std::vector<std::string> failures;
};

class HouseAdsTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Boot([](engine::Scene& scene) { scene.CreateObject("HouseAds")->AddComponent<HouseAds>(); });
    Frames(1);
    // With no latency a load answers within the next frame, which Loads relies on. The latency
    // test sets its own value and then goes back to zero.
    house().latency = 0;
  }
  HouseAds& house() { return *HouseAds::Instance; }
  // The callbacks hold a reference to `shown`, so it must outlive the ad. A reward is counted
  // inside the close callback and can't be seen before the ad closes.
  HouseAds::ShowReport Report(Shown& shown) {
    return {[&shown] { ++shown.opened; },
            [&shown](bool earned) {
              ++shown.closed;
              shown.earned += earned ? 1 : 0;
            },
            [&shown](std::string error) { shown.failures.push_back(std::move(error)); }};
  }
  // Loads `count` ads of `network`; returns how many filled.
  int Loads(int count, const std::string& network = "primary", HouseAds::Format format = HouseAds::Format::Rewarded) {
    int filled = 0, answered = 0;
    for (int i = 0; i < count; ++i)
      house().RequestLoad(network, format, [&](bool fill, std::string) {
        ++answered;
        filled += fill ? 1 : 0;
      });
    // The callbacks write to this function's locals, so they have to be answered before it
    // returns; the count check below confirms that they were.
    Frames(1);
    EXPECT_EQ(answered, count);
    return filled;
  }
};

TEST_F(HouseAdsTest, LoadsAnswerAfterTheLatencyFilledAtTheFillRate) {
  house().latency = 0.5f;
  bool answered = false;
  house().RequestLoad("primary", HouseAds::Format::Interstitial, [&](bool, std::string) { answered = true; });
  // 28 frames are about 0.47 s, just short of the latency; four more make about 0.53 s.
  Frames(28);
  EXPECT_FALSE(answered) << "before 0.5 s";
  Frames(4);
  EXPECT_TRUE(answered);

  house().latency = 0;
  // At 0.25 the mean is 100 fills of 400, and 40 either way leaves room for chance. The rates 0
  // and 1 leave none, so their bounds are exact.
  for (const auto& [rate, least, most] : {std::tuple{0.0f, 0, 0}, {1.0f, 400, 400}, {0.25f, 60, 140}}) {
    house().SetFillRate(rate);
    const int filled = Loads(400);
    EXPECT_GE(filled, least) << "fill rate " << rate;
    EXPECT_LE(filled, most) << "fill rate " << rate;
  }
}

TEST_F(HouseAdsTest, InjectedFailuresHitOnlyTheirNetworkAndFormat) {
  house().SetFillRate(1);
  // The loads that don't match come first: if they used up the two failures, the third batch would
  // fill more than one.
  house().FailLoads(2, "mediation", "interstitial");
  EXPECT_EQ(Loads(3, "primary", HouseAds::Format::Interstitial), 3);
  EXPECT_EQ(Loads(3, "mediation", HouseAds::Format::Rewarded), 3);
  EXPECT_EQ(Loads(3, "mediation", HouseAds::Format::Interstitial), 1) << "two of them fail, then it fills";
  house().FailLoads(1, "", "");
  EXPECT_EQ(Loads(2, "primary", HouseAds::Format::Rewarded), 1);
}

TEST_F(HouseAdsTest, ARewardedAdEarnsOnlyWhenItRanToTheEnd) {
  // The reward falls between 4.9 s, which is 294 frames, and 5.05 s, which is 303.
  for (const auto& [seconds, earned] : {std::pair{2.0, 0}, {4.9, 0}, {5.05, 1}}) {
    Shown shown;
    house().Show("primary", HouseAds::Format::Rewarded, Report(shown));
    EXPECT_TRUE(house().CanClose()) << "a rewarded ad can be left at any time";
    Frames(static_cast<int>(seconds * 60));
    // Closing also clears the way for the next round, since a show is refused while another ad is
    // up.
    house().OnClick_CloseAd();
    EXPECT_EQ(shown.opened, 1);
    EXPECT_EQ(shown.closed, 1) << "closed after " << seconds << " s";
    EXPECT_EQ(shown.earned, earned) << "closed after " << seconds << " s";
  }
}

TEST_F(HouseAdsTest, AnInterstitialClosesOnlyAfterItsDelay) {
  Shown shown;
  house().Show("primary", HouseAds::Format::Interstitial, Report(shown));
  // 170 frames are about 2.83 s, and the 20 that follow bring it to about 3.17 s; the close delay
  // lies between the two.
  Frames(170);
  house().OnClick_CloseAd();
  EXPECT_EQ(shown.closed, 0) << "2.8 s: the close button is not up yet";
  EXPECT_FALSE(house().CanClose());
  Frames(20);
  house().OnClick_CloseAd();
  EXPECT_EQ(shown.closed, 1);
  EXPECT_EQ(shown.earned, 0);
}

TEST_F(HouseAdsTest, TheCardPausesTheGameAndPutsBackWhatWasThere) {
  auto& audio = engine->Service<engine::AudioSystem>();
  // Neither value is a plain 0 or 1, so putting back a fixed default instead of the saved value
  // would fail below.
  engine::Time::SetTimeScale(0.5f);
  audio.SetMasterVolume(0.7f);
  Shown shown;
  house().Show("primary", HouseAds::Format::Rewarded, Report(shown));
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_EQ(audio.MasterVolume(), 0);
  // A second ad cannot show over the first.
  Shown second;
  house().Show("mediation", HouseAds::Format::Interstitial, Report(second));
  ASSERT_EQ(second.failures.size(), 1u);
  EXPECT_EQ(second.failures[0], HouseAds::kAlreadyShowing);
  house().Watch();
  house().OnClick_CloseAd();
  EXPECT_EQ(shown.earned, 1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.7f);
  // The time scale is static and would carry over into later tests; the volume belongs to this
  // engine's audio service.
  engine::Time::SetTimeScale(1);
}

TEST_F(HouseAdsTest, AShownAdIsSpentAndAFailedShowPaysNothing) {
  house().SetFillRate(1);
  HouseAdNetwork network("primary");
  std::unique_ptr<RewardedAd> ad;
  network.LoadRewardedAd("unit", AdRequest{}, [&](std::unique_ptr<RewardedAd> loaded, std::string) { ad = std::move(loaded); });
  Frames(1);
  ASSERT_TRUE(ad && ad->CanShowAd());
  // Set after the load has succeeded, so it is the show that fails, with an ad that was ready.
  house().FailShows(1, "primary");
  std::string failure;
  int rewards = 0;
  // The first two callbacks stay empty because a failed show is expected to use just the third,
  // the error.
  ad->SetFullScreenContentCallbacks({nullptr, nullptr, [&](std::string error) { failure = error; }});
  ad->Show([&](AdReward) { ++rewards; });
  EXPECT_EQ(failure, HouseAds::kCannotShow);
  EXPECT_FALSE(ad->CanShowAd()) << "the network reports a spent ad as not showable";
  EXPECT_FALSE(house().IsShowing());
  EXPECT_EQ(rewards, 0);
}

TEST_F(HouseAdsTest, ASecondWebBridgeRemovesItself) {
  auto* first = engine->Scenes().ActiveScene()->CreateObject("First")->AddComponent<WebGLAdsManager>();
  engine->Scenes().ActiveScene()->CreateObject("Second")->AddComponent<WebGLAdsManager>();
  // Gives the second component's removal a frame to take effect before the components are counted.
  Frames(1);
  EXPECT_EQ(WebGLAdsManager::instance, first);
  EXPECT_EQ(engine->FindComponents<WebGLAdsManager>().size(), 1u);
  EXPECT_EQ(engine::Log::Count("First is initialized"), 1u);
  EXPECT_EQ(engine::Log::Count("Second is initialized"), 0u);
}

}  // namespace
