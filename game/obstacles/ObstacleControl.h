#pragma once
// ObstacleControl: the record every drawn-obstacle template carries. `dist` spaces the line:
// the drag placement adds a segment once its carrier is this far from the last one.
// `colliderObstacle` is the object whose collider the placement switches on in a new segment
// (its trigger volume: the template keeps it off, so a template never holds anyone).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ObstacleControl : public engine::Component {
 public:
  float dist = 1.1f;
  engine::Ref<engine::SceneObject> colliderObstacle;

  void Inspect(engine::Inspector& inspector) const override;
};
