#pragma once
// A game scene booted at a chosen level, with the preferences in memory, analytics events
// recorded, and shorthands for advancing time and reading the HUD by object name.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "services/Analytics.h"
#include "tests/support/RecordedAnalytics.h"
#include "tests/support/Stepping.h"

namespace leveltest {

using testsupport::kFrame;

using testsupport::RecordedAnalytics;

struct LevelWorld {
  std::unique_ptr<engine::Engine> engine;
  std::vector<AnalyticsEvent> analytics;

  // Boots the game scene at `level` (the saved level of a phone run). Call Frames() to run it.
  explicit LevelWorld(int level, bool ratedBefore = false) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("level", level);
    if (ratedBefore) engine::Prefs::SetInt("ratedBefore", 1);
    engine::Haptics::Clear();
    VellTemplate::GameManager::sceneLevel.reset();
    Analytics::SetBackend(std::make_unique<RecordedAnalytics>(analytics));
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine::Input::SetWindowSize({1080, 1920});
    engine->Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
    engine->Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& s) { BuildGameScene(s); });
    engine->Scenes().LoadSceneNow(kGameSceneIndex);
  }
  ~LevelWorld() {
    engine.reset();
    Analytics::SetBackend(nullptr);
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
  }

  void Frames(int n = 1) { testsupport::StepFrames(*engine, n); }
  // Advances whole frames until `seconds` more of game time have passed.
  // Level 1 stops for the digging lesson; that pause is closed as the player's first dig would
  // close it, and a frozen clock can never hold the loop longer than a minute of real frames.
  void Seconds(double seconds) {
    const double until = engine::Time::GameTime() + seconds - 1e-6;
    const double giveUp = engine::Time::UnscaledTime() + seconds + 60;
    while (engine::Time::GameTime() < until && engine::Time::UnscaledTime() < giveUp) {
      FinishTheDiggingLesson();
      engine->Frame(kFrame);
    }
    if (engine::Time::GameTime() < until) ADD_FAILURE() << "game time stood still";
  }
  void FinishTheDiggingLesson() {
    if (engine::Time::TimeScale() != 0) return;
    for (engine::Component* c : engine->Components())
      if (c && c->TypeName() == "TutorialManager") c->Invoke("EndDitchTutorial", {});
  }

  VellTemplate::LevelManager& Level() { return *VellTemplate::LevelManager::instance; }
  VellTemplate::UIManager& Ui() { return *VellTemplate::UIManager::_uiManager; }
  LevelData& Data() { return *Level().levelData; }

  engine::SceneObject& Object(const std::string& name) {
    engine::SceneObject* object = engine->FindObject(name);
    if (!object) ADD_FAILURE() << "no scene object named " << name;
    return object ? *object : *engine->Scenes().ActiveScene()->Objects().front();
  }
  bool Shown(const std::string& name) { return Object(name).ActiveInHierarchy(); }
  // Switched on itself, whether or not its panel is up.
  bool On(const std::string& name) { return Object(name).ActiveSelf(); }
  std::string Text(const std::string& name) {
    auto* text = Object(name).GetComponent<engine::ui::Text>();
    return text ? text->text : "<no text>";
  }
  float Fill(const std::string& name) {
    auto* image = Object(name).GetComponent<engine::ui::Image>();
    return image ? image->fillAmount : -99.0f;
  }

  void Kill(int count) {
    for (int i = 0; i < count; ++i) Level().IncreaseKilledEnemyAmount();
  }
  // Starts the level and counts every kill it needs.
  void Win() {
    Level().StartGame();
    Kill(Data().requiredEnemyAmount);
  }

  // The level parameter of the recorded events of that name, in order.
  std::vector<std::string> LevelEvents(std::string_view name) const {
    std::vector<std::string> values;
    for (const AnalyticsEvent& e : analytics)
      if (e.name == name && std::holds_alternative<std::string>(e.value)) values.push_back(std::get<std::string>(e.value));
    return values;
  }
};

}  // namespace leveltest
