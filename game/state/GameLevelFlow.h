#pragma once
// GameLevelFlow: the HUD's view of the level (LevelFlow), read from GameManager and LevelManager
// at each call, so it holds no state and one copy serves every HUD.
#include "presentation/panels/LevelFlow.h"

namespace VellTemplate {

class GameLevelFlow : public LevelFlow {
 public:
  static GameLevelFlow& Instance();

  int Number() const override;
  bool Follow(const engine::Object& owner, std::function<void()> started, std::function<void(bool)> ended) override;
  engine::AudioSource* Music() const override;
  bool Start() override;
  bool Restart() override;
  int Stars() const override;
  int BestStars() const override;
  bool IsEnergyFull() const override;
};

}  // namespace VellTemplate
