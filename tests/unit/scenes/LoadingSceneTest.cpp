/*
 * Runs the loading scene frame by frame, with a dependency check that the test completes by hand
 * and a device whose locale the test picks. The timing tests boot the scene, step frames, answer
 * the check at a chosen moment and watch for scene index 1 to become active. The language tests
 * need just one frame before they read the chosen table and the text on screen. Platform backend,
 * dependency check and language are static state, so they are set before the scene boots.
 */
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/AnalyticsInitializer.h"
#include "game/state/DataManager.h"
#include "scenes/LoadingScene.h"
#include "services/DependencyCheck.h"
#include "template/DelayManager.h"
#include "tests/support/StateFixture.h"

namespace {

// A dependency check that completes when the test says so, from a worker thread.
class ManualCheck final : public DependencyCheck {
 public:
  void CheckAsync(Done done) override { _pending.push_back(std::move(done)); }
  void CompleteFromWorker(DependencyStatus status) {
    // The list is moved out before any callback runs, so a callback that asks for another check
    // adds to the emptied member and not to the vector being walked. It also brings Pending() to
    // zero, which keeps the timing loop from answering twice.
    auto pending = std::move(_pending);
    _pending.clear();
    // Joining at once makes the call synchronous: the callbacks have finished on return, and the
    // locals captured by reference stay alive for the thread.
    std::thread([&] {
      for (auto& done : pending) done(status);
    }).join();
  }
  std::size_t Pending() const { return _pending.size(); }

 private:
  std::vector<Done> _pending;
};

class FakeDevice final : public engine::PlatformBackend {
 public:
  explicit FakeDevice(std::string locale) : _locale(std::move(locale)) {}
  std::vector<std::string> PreferredLocales() override { return {_locale}; }
  bool OpenURL(const std::string&) override { return true; }
  void PlayHaptic(engine::HapticKind) override {}

 private:
  std::string _locale;
};

class LoadingSceneTest : public statetest::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    auto manual = std::make_unique<ManualCheck>();
    // The raw pointer is taken before ownership moves to ServiceApp, and is usable only while
    // ServiceApp keeps this check.
    check = manual.get();
    ServiceApp::SetDependencyCheck(std::move(manual));
  }
  void TearDown() override {
    StateTest::TearDown();
    // The backend is static, so a fake device left in place would set the language of later tests.
    engine::Platform::SetBackend(nullptr);
  }
  void BootLoadingScene() { Boot(BuildLoadingScene); }
  engine::ui::Text& LoadingText() const { return *engine->FindObject("LoadingText")->GetComponent<engine::ui::Text>(); }

  ManualCheck* check = nullptr;
};

}  // namespace

// The rule is the later of 1.8 s and the service's success, capped at 5 s. Ready at 0.5 s waits
// for the bar and opens at 1.8; ready at 3 s opens at 3. A failed check counts as no answer, so it
// runs to the cap.
TEST_F(LoadingSceneTest, TheGameSceneOpensAtTheLaterOfTheFullBarAndTheServiceButBy5Seconds) {
  struct Case {
    const char* name;
    std::optional<double> completesAt;
    DependencyStatus status;
    double opensAt;
  };
  const Case cases[] = {
      {"ready at 0.5 s", 0.5, DependencyStatus::Available, 1.8},
      {"ready at 3 s", 3.0, DependencyStatus::Available, 3.0},
      {"never completes", std::nullopt, DependencyStatus::Available, 5.0},
      {"check fails", 0.5, DependencyStatus::UnavailableMissing, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Clear();
    BootLoadingScene();
    double openedAt = -1;
    // The limit lies beyond the 5 s cap, so a scene that never opens ends the loop with openedAt
    // at -1 and fails the comparison.
    while (engine::Time::GameTime() < 7) {
      // The answer is given before the step, on the first frame whose time has reached
      // completesAt. With no value the check is left hanging.
      if (c.completesAt && engine::Time::GameTime() >= *c.completesAt && check->Pending() > 0)
        check->CompleteFromWorker(c.status);
      Frames(1);
      if (ActiveIndex() == 1) {
        openedAt = engine::Time::GameTime();
        break;
      }
    }
    EXPECT_NEAR(openedAt, c.opensAt, 2.5 * statetest::kFrame);
    const bool ready = c.completesAt && c.status == DependencyStatus::Available;
    EXPECT_EQ(engine::Log::Count("Analytics service is ready"), ready ? 1u : 0u);
    if (c.status != DependencyStatus::Available) {
      EXPECT_EQ(engine::Log::Count("Could not resolve all analytics service dependencies: UnavailableMissing"), 1u);
      EXPECT_EQ(engine::Log::Count("Could not resolve all crash reporting dependencies: UnavailableMissing"), 1u);
    }
    // A check that reports after the loading scene is gone reaches nothing that has died.
    check->CompleteFromWorker(DependencyStatus::Available);
    // In the case that never completes, the callbacks were still held until now, so they run after
    // the scene change. The extra frame lets anything they queued take effect.
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 1) << "the game scene opens once";
  }
}

TEST_F(LoadingSceneTest, TheBarFillsWithAnEaseOutAndTheManagersOutliveTheScene) {
  BootLoadingScene();
  auto* bar = engine->FindObject("loadingBar")->GetComponent<engine::ui::Image>();
  EXPECT_EQ(bar->fillAmount, 0.0f);
  Frames(54);  // half of 1.8 s
  // OutQuad is 1 - (1 - t)^2; at t = 0.5 that is 1 - 0.25 = 0.75.
  EXPECT_NEAR(bar->fillAmount, 0.75f, 0.02f) << "OutQuad is three quarters full at half time";
  check->CompleteFromWorker(DependencyStatus::Available);
  // 54 + 60 frames make 1.9 s at 60 a second, just past the 1.8 s fill.
  Frames(60);
  ASSERT_EQ(ActiveIndex(), 1);
  EXPECT_NE(VellTemplate::DataManager::instance, nullptr);
  EXPECT_NE(VellTemplate::GameManager::instance, nullptr);
  EXPECT_NE(VellTemplate::DelayManager::instance, nullptr);
}

TEST_F(LoadingSceneTest, TheLanguageFollowsTheDevice) {
  struct Case {
    const char* locale;
    const char* logged;
    const char* table;
    const char* loadingText;
  };
  // Underscore, hyphen and bare language codes are all understood. The logged language is the
  // device's own, while the table falls back to English where there is none, as for Portuguese and
  // Japanese.
  const Case cases[] = {
      {"pt_BR", "language= Portuguese", "ENGLISH", "LOADING..."},
      {"de_DE", "language= German", "GERMAN", "LADEN..."},
      {"cs-CZ", "language= Czech", "CZECH", "NAČÍTÁNÍ..."},
      {"ja", "language= Japanese", "ENGLISH", "LOADING..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    engine::Log::Clear();
    // Without this the table picked for the previous locale could still be in force.
    TeskLocalization::ResetForTests();
    engine::Platform::SetBackend(std::make_unique<FakeDevice>(c.locale));
    BootLoadingScene();
    Frames(1);
    EXPECT_EQ(engine::Log::Count(c.logged), 1u);
    EXPECT_EQ(TeskLocalization::language(), c.table);
    EXPECT_EQ(LoadingText().text, c.loadingText);
  }
}

TEST_F(LoadingSceneTest, TheCommandLineLanguageReplacesTheDevicesOne) {
  engine::Platform::SetBackend(std::make_unique<FakeDevice>("de_DE"));
  // The override matches in any letter case. Portuguese has no table and gives English, not the
  // German of the device.
  const std::pair<const char*, const char*> cases[] = {{"russian", "RUSSIAN"}, {"Portuguese", "ENGLISH"}, {"POLISH", "POLISH"}};
  for (const auto& [given, table] : cases) {
    LoadingSceneManager::languageOverride = given;
    BootLoadingScene();
    Frames(1);
    EXPECT_EQ(TeskLocalization::language(), table) << given;
  }
}

TEST(LoadingSceneManager, SystemLanguagesWithoutATableGetEnglish) {
  // Names here must match exactly: "german" in lower case gets English, unlike the command-line
  // override.
  const std::pair<const char*, const char*> cases[] = {
      {"Czech", "CZECH"},     {"French", "FRENCH"},       {"German", "GERMAN"},   {"Italian", "ITALIAN"},
      {"Polish", "POLISH"},   {"Russian", "RUSSIAN"},     {"Spanish", "SPANISH"}, {"Portuguese", "ENGLISH"},
      {"English", "ENGLISH"}, {"Unknown", "ENGLISH"},     {"german", "ENGLISH"},
  };
  for (const auto& [system, table] : cases) EXPECT_EQ(LoadingSceneManager::LanguageFor(system), table) << system;
}
