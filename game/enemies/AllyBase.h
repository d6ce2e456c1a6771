#pragma once
// AllyBase: the castle the enemies march on. Its navigation obstacle holds them at the wall;
// enemies that touch its "Gate" colliders while no guard lives hit it, and when its health
// runs out the gates swing open, the wall lets them through and the level is lost.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class AllyBase : public engine::Component {
 public:
  static constexpr float kGateOpenAngle = 80;
  static constexpr float kGateOpenDuration = 1;

  float health = 5;
  float fullHealth = 5;  // the health it starts a level with; the win's stars measure against it
  engine::Ref<engine::SceneObject> leftGate;
  engine::Ref<engine::SceneObject> rightGate;

  void TakeDamage(float damage);
  void GetDestroyed();

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};
