/*
 * Checks how the saved level and the sound and vibration switches pass between the preference
 * store and the two managers. A test stores its values first, then calls Boot with a function that
 * builds the scene, and reads the outcome through the managers' static instance pointers. Values
 * have to be stored before Boot, because the managers are expected to have loaded them once it
 * returns. The later tests read the database file through a second reader, or load scenes again to
 * see that the managers outlive them.
 */
#include <climits>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PreferenceStore.h"
#include "game/state/DataManager.h"
#include "game/state/GameManager.h"
#include "scenes/LoadingScene.h"
#include "services/AdsManager.h"
#include "services/LocalAnalytics.h"
#include "template/DelayManager.h"
#include "tests/support/StateFixture.h"
#include "tests/support/SavedOnDisk.h"

using VellTemplate::DataManager;
using VellTemplate::GameManager;

namespace {

// The two managers as the first scene holds them, DataManager first.
std::function<void(engine::Scene&)> Managers(int sceneLevel = -1, bool simulatePhone = false) {
  // The returned function runs later, inside Boot, so the two parameters are captured by value;
  // references to them would dangle by then.
  return [=](engine::Scene& scene) {
    scene.CreateObject("DataManager")->AddComponent<DataManager>();
    auto* game = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    // The default -1 lies outside the valid levels, so a test that then reads a saved level knows
    // the manager replaced it.
    game->level = sceneLevel;
    game->simulatePhone = simulatePhone;
  };
}

class GameStateTest : public statetest::StateTest {};

}  // namespace

TEST_F(GameStateTest, SavedValuesLoadWithTheirDefaultsAndASwitchIsOnOnlyAtOne) {
  struct Case {
    // Keys left out of this list stay absent from the store, which is how a row tests the
    // defaults: level 1 and both switches on.
    std::vector<std::pair<const char*, int>> stored;
    int level;
    bool sound;
    bool vibration;
  };
  const Case cases[] = {
      {{}, 1, true, true},
      {{{"sound", 2}}, 1, false, true},
      {{{"sound", 0}, {"vibration", 1}}, 1, false, true},
      {{{"vibration", -1}}, 1, true, false},
      {{{"level", 3}}, 3, true, true},
      // A damaged store: the level is taken into 1 ... 1,000,000.
      {{{"level", 0}}, 1, true, true},
      {{{"level", -5}}, 1, true, true},
      {{{"level", INT_MAX}}, 1'000'000, true, true},
  };
  for (const Case& c : cases) {
    engine::Prefs::DeleteAll();
    for (const auto& [key, value] : c.stored) engine::Prefs::SetInt(key, value);
    Boot(Managers());
    ASSERT_NE(DataManager::instance, nullptr);
    EXPECT_EQ(DataManager::instance->level, c.level);
    EXPECT_EQ(DataManager::instance->sound, c.sound);
    EXPECT_EQ(DataManager::instance->vibration, c.vibration);
    EXPECT_EQ(GameManager::instance->level, c.level) << "a phone run plays the saved level";
  }
}

TEST_F(GameStateTest, TheTopLevelStaysInRangeWhenWon) {
  engine::Prefs::SetInt("level", INT_MAX);
  Boot(Managers());
  // INT_MAX is taken down to 1,000,000 on loading, so this win starts at the top and must neither
  // pass it nor save more.
  GameManager::instance->LevelUp();
  EXPECT_EQ(GameManager::instance->level, DataManager::kMaxLevel);
  EXPECT_EQ(engine::Prefs::GetInt("level"), DataManager::kMaxLevel);
}

// `--level 7` plays level 7 and goes on to 8 when it is won, but the player's saved level is
// never written by it (it used to save 8 over a saved 3).
TEST_F(GameStateTest, ADesktopRunPlaysTheSceneLevelAndNeverSavesALevel) {
  engine::Prefs::SetInt("level", 3);
  GameManager::sceneLevel = 7;
  Boot(Managers(7));
  EXPECT_EQ(GameManager::instance->level, 7);
  EXPECT_EQ(DataManager::instance->level, 3) << "the saved level is untouched";
  GameManager::instance->LevelUp();
  EXPECT_EQ(GameManager::instance->level, 8);
  EXPECT_EQ(DataManager::instance->level, 3);
  EXPECT_EQ(engine::Prefs::GetInt("level"), 3);
}

TEST_F(GameStateTest, SimulatePhonePlaysTheSavedLevelOnTheDesktop) {
  engine::Prefs::SetInt("level", 3);
  GameManager::sceneLevel = 7;
  Boot(Managers(7, true));
  EXPECT_EQ(GameManager::instance->level, 3);
}

TEST_F(GameStateTest, LevelUpAndSwitchesAreOnDiskAtOnce) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gm-state-levelup-" + std::to_string(getpid()) + ".db")).string();
  // A file left by an earlier process with the same id could hold another level, and the 2
  // expected below counts on starting from the default 1.
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::Prefs::Open(path));
  Boot(Managers());
  GameManager::instance->LevelUp();
  DataManager::instance->SetSound(false);
  DataManager::instance->SetVibration(false);

  {
    testsupport::SavedOnDisk disk(path);  // what a killed game would leave for the next launch
    ASSERT_TRUE(disk.IsOpen());
    EXPECT_EQ(disk.Int("level"), 2);
    EXPECT_EQ(disk.Int("sound"), 0);
    EXPECT_EQ(disk.Int("vibration"), 0);
  }
  EXPECT_FALSE(DataManager::instance->sound);
  engine::Prefs::Close();
  std::filesystem::remove(path);
}

// A phone's system may end a hidden app without another word: hiding the window saves.
TEST_F(GameStateTest, HidingTheWindowSavesWhatIsUnsaved) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("gm-state-hidden-" + std::to_string(getpid()) + ".db")).string();
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::Prefs::Open(path));
  Boot(Managers());
  engine::Prefs::SetFloat("money", 42);
  // SetFloat alone leaves the value in memory. Without this check the read below would not prove
  // that hiding the window wrote it.
  EXPECT_FALSE(testsupport::SavedOnDisk(path).Float("money"));
  engine::Platform::SetVisible(false);
  EXPECT_EQ(testsupport::SavedOnDisk(path).Float("money"), 42.0f);
  engine::Platform::SetVisible(true);
  engine::Prefs::Close();
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".lock");
}

TEST_F(GameStateTest, ReloadingTheFirstSceneKeepsTheFirstManagers) {
  Boot(Managers());
  DataManager* data = DataManager::instance;
  GameManager* game = GameManager::instance;
  Frames(1);
  // Runs the scene's function again, which creates a second pair of managers; the counts of one
  // below show that the newcomers give way.
  engine->Scenes().LoadSceneNow(0);
  Frames(1);
  EXPECT_EQ(DataManager::instance, data);
  EXPECT_EQ(GameManager::instance, game);
  EXPECT_EQ(engine->FindComponents<DataManager>().size(), 1u);
  EXPECT_EQ(engine->FindComponents<GameManager>().size(), 1u);
  // The managers live in the persistent scene, which is why loading scene 0 again does not take
  // them along.
  EXPECT_EQ(&data->GetSceneObject().GetScene(), &engine->Scenes().PersistentScene());
}

TEST_F(GameStateTest, StartingStraightInTheGameSceneStillMakesTheManagersOnce) {
  engine::Prefs::SetInt("level", 4);
  Boot(EnsureLongLivedManagers, EnsureLongLivedManagers);
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::instance->level, 4);
  ASSERT_NE(VellTemplate::DelayManager::instance, nullptr);
  engine->Scenes().LoadSceneNow(1);
  // Scene 1 is built by the same function, so an empty scene means it found the managers already
  // there and added none.
  EXPECT_TRUE(engine->Scenes().ActiveScene()->Objects().empty()) << "nothing made twice";
}

TEST_F(GameStateTest, RestartLogsTheInterstitialEventWithTheCurrentLevelAndReloadsTheScene) {
  auto analytics = std::make_unique<LocalAnalytics>();
  // Taken before the move: the backend keeps its address when ownership passes on, while the
  // moved-from pointer is null.
  LocalAnalytics& events = *analytics;
  Analytics::SetBackend(std::move(analytics));
  engine::Prefs::SetInt("level", 5);
  Boot([](engine::Scene& scene) {
    Managers()(scene);
    scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
    scene.CreateObject("Marker");
  });
  Frames(2);
  // The reference turns false when its object is destroyed, so it tells the old marker from the
  // one the reload creates.
  engine::Ref<engine::SceneObject> marker = engine->FindObject("Marker");
  GameManager* game = GameManager::instance;

  game->LevelUp();  // a won level: the event carries the raised level
  game->RestartScene();
  ASSERT_FALSE(events.Recent().empty());
  const AnalyticsEvent& event = events.Recent().back().event;
  EXPECT_EQ(event.name, "LevelEndInterstitial");
  EXPECT_EQ(event.parameter, "Level");
  // Level 5 plus the win is 6. std::get throws if the value is held as another type, so the type
  // is checked too.
  EXPECT_EQ(std::get<std::int64_t>(event.value), 6);
  EXPECT_EQ(engine::Log::Count("Interstitial ad is not ready yet."), 1u);

  EXPECT_TRUE(marker) << "the reload waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(marker);
  EXPECT_NE(engine->FindObject("Marker"), nullptr);
  EXPECT_EQ(GameManager::instance, game);
  EXPECT_EQ(game->level, 6);
}
