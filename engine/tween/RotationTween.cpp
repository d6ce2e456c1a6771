/*
 * Blends a transform's rotation between two orientations that stay fixed once the tween has
 * started. The constructor and LookAt just store the request; Startup reads the start and settles
 * the end. Apply writes a blend of those two and ignores the current rotation, so changes made
 * elsewhere meanwhile are overwritten.
 */
#include "engine/tween/RotationTween.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

RotationTween::RotationTween(Transform& transform, bool world, glm::quat end, float duration)
    : TweenCore(transform.GetSceneObject(), duration), _transform(transform), _world(world), _end(end) {}

std::unique_ptr<RotationTween> RotationTween::LookAt(Transform& transform, glm::vec3 point, float duration,
                                                     AxisConstraint constraint, glm::vec3 up) {
  // World space, because the point is in world space; Startup overwrites the identity end with
  // Facing().
  auto tween = std::make_unique<RotationTween>(transform, true, glm::quat(1, 0, 0, 0), duration);
  tween->_lookAt = true;
  tween->_point = point;
  tween->_up = up;
  tween->_constraint = constraint;
  return tween;
}

bool RotationTween::SetRelative(bool relative) {
  if (started || _lookAt) return false;
  _relative = relative;
  return true;
}

glm::quat RotationTween::Facing() const {
  glm::vec3 dir = _point - _transform.Position();
  if (glm::dot(dir, dir) < 1e-12f) return _start;  // the point is where the transform stands
  dir = glm::normalize(dir);
  glm::vec3 up = glm::dot(_up, _up) > 1e-12f ? glm::normalize(_up) : glm::vec3(0, 1, 0);
  // A direction almost parallel to up leaves the roll undefined: looking straight up, dir (0, 1,
  // 0) gives a dot product of 1.
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  const glm::quat full = glm::quatLookAtLH(dir, up);
  if (_constraint == AxisConstraint::None) return full;
  // Only the constrained Euler angle takes the facing value; the others stay as they are.
  const glm::vec3 now = QuatToEuler(_start);
  const glm::vec3 face = QuatToEuler(full);
  glm::vec3 mixed = now;
  const int axis = _constraint == AxisConstraint::X ? 0 : _constraint == AxisConstraint::Y ? 1 : 2;
  mixed[axis] = face[axis];
  return EulerToQuat(mixed);
}

void RotationTween::Startup() {
  // _start comes first, because Facing may return it or keep two of its angles, and a relative end
  // is a turn about its axes.
  _start = _world ? _transform.Rotation() : _transform.LocalRotation();
  if (_lookAt) _end = Facing();
  else if (_relative) _end = _start * _end;
}

void RotationTween::Apply(double, float eased) {
  const glm::quat q = glm::slerp(_start, _end, eased);
  if (_world) _transform.SetRotation(q);
  else _transform.SetLocalRotation(q);
}

}  // namespace engine
