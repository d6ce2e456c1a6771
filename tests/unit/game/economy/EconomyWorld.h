#pragma once
// The start screen with the economy wired to it: the real HUD and the guards' part of the game
// scene built from a scene-data text, the preferences in memory, analytics events recorded and
// the localized words in a language of their own (so a label shows it was localized).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeManager.h"
#include "game/guards/Guard.h"
#include "game/state/GameManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "scenes/DataNode.h"
#include "scenes/GuardsBuilder.h"
#include "scenes/HudBuilder.h"
#include "services/Analytics.h"
#include "tests/support/RecordedAnalytics.h"
#include "tests/support/Stepping.h"

namespace economytest {

using testsupport::kFrame;

using testsupport::RecordedAnalytics;

inline void FreshInstall() {
  engine::Prefs::DeleteAll();
  TeskLocalization::ResetForTests();
  TeskLocalization::ParseTable("LEVEL = STUFE\nSPEED = TEMPO\n");
  TeskLocalization::localizationLoaded = true;
}

struct EconomyWorld {
  std::unique_ptr<engine::Engine> engine;
  std::vector<AnalyticsEvent> analytics;
  UpgradeManager* upgrades = nullptr;
  VellTemplate::UIManager* ui = nullptr;

  // `data` is the scene data's text; the preferences are kept as they are (FreshInstall clears them).
  explicit EconomyWorld(const std::string& data = "{}") {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    Analytics::SetBackend(std::make_unique<RecordedAnalytics>(analytics));
    engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine->Scenes().Register(0, "Economy", [this, data](engine::Scene& scene) {
      scene.CreateObject("GameManager")->AddComponent<VellTemplate::GameManager>();
      ui = BuildHud(scene);
      const std::optional<DataNode> node = DataNode::Parse(data, "economy.json");
      BuildGuards(scene, node ? *node : *DataNode::Parse("{}", "economy.json"));
    });
    engine->Scenes().LoadSceneNow(0);
    if (VellTemplate::GameManager::instance) VellTemplate::GameManager::instance->level = 4;
    Frames(2);
    upgrades = UpgradeManager::Instance;
  }
  ~EconomyWorld() {
    engine.reset();
    engine::Input::Reset();
    Analytics::SetBackend(nullptr);
  }

  void Frames(int n = 1) { testsupport::StepFrames(*engine, n); }
  void Seconds(double seconds) { testsupport::StepGameSeconds(*engine, seconds); }

  engine::SceneObject* Object(const std::string& name) const { return engine->FindObject(name); }
  std::string Text(const std::string& name) const {
    engine::SceneObject* object = Object(name);
    auto* label = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return label ? label->text : "<no label " + name + ">";
  }
  bool Shown(const std::string& name) const {
    engine::SceneObject* object = Object(name);
    return object && object->ActiveSelf();
  }
  float BarFill() const { return ui->newSoldierProgressBar->fillAmount; }
  int GuardsInPlay() const {
    int n = 0;
    for (const auto& guard : upgrades->guards)
      if (guard && guard->GetSceneObject().ActiveSelf()) ++n;
    return n;
  }
};

}  // namespace economytest
