#pragma once
// GameManager: the game-wide state every part asks for — the level being played and a few
// tuning values — and the restart of the game scene after a level, with an interstitial first.
// Long-lived: the first copy survives every scene load, a later copy removes itself. It takes
// the saved level from DataManager, which must exist before it.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
}

namespace VellTemplate {

class GameManager : public engine::Component {
 public:
  std::shared_ptr<engine::Material> enemyMaterial;
  float bulletSpeed = 15;
  float enemyNavmeshAgentSpeed = 3.5f;
  float creativeEnemyNavmeshAgentSpeed = 7;
  int level = -1;  // -1: the scene sets no level
  bool simulatePhone = false;

  static inline GameManager* instance = nullptr;

  // The level a designer sets in the scene, filled by the app from `--level N`. A run with it
  // counts as a desktop run and plays that level without touching the saved one; a run
  // without it counts as a phone and plays the saved level.
  static inline std::optional<int> sceneLevel;
  static bool RunsOnPhone() { return !sceneLevel.has_value(); }

  // The level being played is the saved one (a phone, simulatePhone): only then is a won level saved.
  bool PlaysSavedLevel() const;
  void LevelUp();
  void RestartScene();
  void ActivateInterstitialAd();
  engine::Routine DelayLoadingScreen();
  void GetDependencies();

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
