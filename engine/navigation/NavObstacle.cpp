/*
 * Holds a box in local space and tells NavigationWorld when it changes, so that the mesh can be
 * carved again. The setters store a value and go through Changed, while enabling and disabling go
 * through Register and Unregister. NavigationWorld reads the box back through WorldBox and keeps
 * the ids of its carved pieces in _carved.
 */
#include "engine/navigation/NavObstacle.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavObstacle::SetCenter(glm::vec3 center) {
  if (!IsFinite(center)) {
    Log::Warning("NavObstacle on \"{}\": the centre must be a finite point; kept the old one", GetSceneObject().Name());
    return;
  }
  _center = center;
  Changed();
}

void NavObstacle::SetSize(glm::vec3 size) {
  if (!IsFinite(size) || size.x < 0 || size.y < 0 || size.z < 0) {
    Log::Warning("NavObstacle on \"{}\": size ({}, {}, {}) must be finite and not negative; kept the old one",
                 GetSceneObject().Name(), size.x, size.y, size.z);
    return;
  }
  _size = size;
  Changed();
}

void NavObstacle::SetCarving(bool carving) {
  // Setting the same value again must not cost a new carve and a replan of the crowd.
  if (carving == _carving) return;
  _carving = carving;
  Changed();
}

void NavObstacle::Changed() {
  // A change made while inactive is only stored; enabling the obstacle passes on the values of
  // that moment.
  if (IsActiveAndEnabled()) Engine::Current().Service<NavigationWorld>().ObstacleChanged(*this);
}

void NavObstacle::OnEnable() { Engine::Current().Service<NavigationWorld>().Register(*this); }

void NavObstacle::OnDisable() { Engine::Current().Service<NavigationWorld>().Unregister(*this); }

NavObstacle::Box NavObstacle::WorldBox() const {
  const Transform& t = GetTransform();
  Box box;
  box.center = t.TransformPoint(_center);
  // A mirrored scale would make the half size negative: size 2 at scale -3 must give 3.
  box.halfSize = glm::abs(_size * t.LossyScale()) * 0.5f;
  const glm::vec3 forward = t.Forward();
  // Only the heading is kept and any tilt is lost: forward (1, 0, 0) gives a quarter turn, with
  // right (0, 0, -1).
  box.yRadians = std::atan2(forward.x, forward.z);
  box.forward = {std::sin(box.yRadians), 0, std::cos(box.yRadians)};
  box.right = {box.forward.z, 0, -box.forward.x};
  return box;
}

void NavObstacle::Inspect(Inspector& inspector) const {
  inspector.Field("carving", _carving)
      .Field("isCarved", IsCarved())
      .Field("sizeX", _size.x)
      .Field("sizeY", _size.y)
      .Field("sizeZ", _size.z);
}

}  // namespace engine
