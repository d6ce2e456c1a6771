#pragma once
// Guard: a stand-in until the guards are built — only what the enemies touch: the health that
// attacks wear down, whether the guard is dying, and Die(). It registers in the level's guard
// list when its first frame begins, as the real guard will.
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/state/LevelManager.h"

class Guard : public engine::Component {
 public:
  int health = 3;

  bool IsDying() const { return _isDying; }

  void Die() {
    _isDying = true;
    if (auto* level = VellTemplate::LevelManager::instance)
      std::erase_if(level->guards, [this](const engine::Ref<Guard>& g) { return g == this; });
    if (auto* collider = GetSceneObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    SetEnabled(false);
  }

  void Start() override {
    if (auto* level = VellTemplate::LevelManager::instance) level->guards.emplace_back(this);
  }
  void Inspect(engine::Inspector& inspector) const override {
    inspector.Field("health", health);
    inspector.Field("_isDying", _isDying);
  }

 private:
  bool _isDying = false;
};
