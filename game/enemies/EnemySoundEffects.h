#pragma once
// EnemySoundEffects: the horde's sounds — a war cry when the level starts, a cheer of the
// victors when the base has fallen.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnemySoundEffects : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> beginEnemySound;
  engine::Ref<engine::AudioSource> endEnemySound;

  void OnGameStart();
  void OnGameEnd(bool isVictory);

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};
