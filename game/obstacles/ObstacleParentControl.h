#pragma once
// ObstacleParentControl: lets a placed obstacle be swallowed. When its trigger volume meets an
// object tagged "ObstacleParentControl" (the water of an open ditch), `parent` moves under that
// object, keeping where it stands, and shrinks away over two seconds.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ObstacleParentControl : public engine::Component {
 public:
  static constexpr float kShrinkDuration = 2;

  engine::Ref<engine::SceneObject> parent;

  void OnTriggerEnter(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
};
