#pragma once
// The game as the player meets it: the loading and game scenes registered, the preferences in
// memory, presses that go through the UI at a button's centre exactly as a touch would.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "automation/GameBridge.h"
#include "automation/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "game/state/GameManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"
#include "tests/support/Stepping.h"

namespace scenetest {

using testsupport::kFrame;

// Registers the game's two scenes and loads the first one asked for.
class LevelGameHost : public automation::GameHost {
 public:
  bool Boot(engine::Engine& engine, bool straightIntoGame) override {
    engine.Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
    engine.Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& scene) { BuildGameScene(scene); });
    return engine.Scenes().LoadSceneNow(straightIntoGame ? kGameSceneIndex : kLoadingSceneIndex);
  }
};

struct Game {
  std::unique_ptr<engine::Engine> engine;

  Game() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    VellTemplate::GameManager::sceneLevel.reset();
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine::Input::SetWindowSize({540, 960});
    LevelGameHost host;
    host.Boot(*engine, true);
  }
  ~Game() {
    engine.reset();
    engine::Input::Reset();
  }

  void Frames(int n = 1) { testsupport::StepFrames(*engine, n); }
  void Seconds(double seconds) {
    const double until = engine::Time::UnscaledTime() + seconds - 1e-6;
    while (engine::Time::UnscaledTime() < until) engine->Frame(kFrame);
  }
  // Press and release at the button's centre, one frame each; fails the test if it cannot be hit.
  void Click(const std::string& name) {
    const automation::ClickTarget target = automation::GameBridge::FindClickTarget(*engine, name);
    ASSERT_TRUE(target.ok) << name << ": " << target.reason;
    engine::Input::QueuePointer({engine::PointerPhase::Down, 1, target.screen});
    Frames();
    engine::Input::QueuePointer({engine::PointerPhase::Up, 1, target.screen});
    Frames();
  }
  bool Shown(const std::string& name) const {
    engine::SceneObject* object = engine->FindObject(name);
    return object && object->ActiveInHierarchy();
  }
  template <class T>
  T* Find() const {
    auto found = engine->FindComponents<T>();
    return found.empty() ? nullptr : found.front();
  }
};

}  // namespace scenetest
