/*
 * Gives each test a clean start by resetting static state both before and after it, since that
 * state outlives any one engine. SetUp creates no engine; a test calls Boot with its scene
 * builders, then steps frames and checks which scene is active. Boot may be called again within a
 * test.
 */
#pragma once
// An engine per test with the preference store in memory and emptied, the single instances and
// static settings back at their defaults, and a quiet log that tests can count.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "game/state/GameManager.h"
#include "game/state/LoadingSceneManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "services/Analytics.h"
#include "services/CrashReportingInitializer.h"
#include "services/ServiceApp.h"
#include "services/Social.h"
#include "tests/support/Stepping.h"

namespace statetest {

using testsupport::kFrame;

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::Close();
    // The store is closed first, so this empties the one in memory and not a profile left open
    // earlier.
    engine::Prefs::DeleteAll();
    VellTemplate::GameManager::sceneLevel.reset();
    LoadingSceneManager::languageOverride.reset();
    CrashReportingInitializer::installHandlers = false;
    Analytics::SetBackend(nullptr);
    Social::SetService(nullptr);
    TeskLocalization::ResetForTests();
  }
  void TearDown() override {
    // A test that never called Boot has no engine, and so no input to reset.
    if (engine) engine::Input::Reset();
    engine.reset();
    engine::Prefs::Close();
    ServiceApp::SetDependencyCheck(nullptr);
    VellTemplate::GameManager::sceneLevel.reset();
    LoadingSceneManager::languageOverride.reset();
    CrashReportingInitializer::installHandlers = true;
    TeskLocalization::ResetForTests();
  }

  // A fresh engine with these scenes; loads build index 0.
  void Boot(std::function<void(engine::Scene&)> first, std::function<void(engine::Scene&)> second = nullptr) {
    // The old engine is destroyed before the new one is made; plain assignment would construct the
    // second while the first still lived. Preferences and static settings are left alone, so a
    // second Boot acts like a restart with saved values kept.
    if (engine) engine::Input::Reset();
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine->Scenes().Register(0, "First", std::move(first));
    engine->Scenes().Register(1, "Second", second ? std::move(second) : [](engine::Scene& s) { s.CreateObject("Marker"); });
    engine->Scenes().LoadSceneNow(0);
  }
  // Needs an earlier Boot, which loads the first scene but runs no frames itself.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  int ActiveIndex() const { return engine->Scenes().ActiveScene()->BuildIndex(); }

  std::unique_ptr<engine::Engine> engine;
};

}  // namespace statetest
