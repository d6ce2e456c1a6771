#pragma once
// RotationTween: turns a transform by the shortest rotation to an end orientation, given at
// once or, for a look-at, worked out from a point when the tween starts.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

class RotationTween final : public TweenCore {
 public:
  RotationTween(Transform& transform, bool world, glm::quat end, float duration);
  // Faces `point` (world space) with +z, keeping `up` up; `constraint` limits the axes it turns about.
  static std::unique_ptr<RotationTween> LookAt(Transform& transform, glm::vec3 point, float duration,
                                               AxisConstraint constraint, glm::vec3 up);

  // The end becomes a turn on top of the start orientation.
  bool SetRelative(bool relative) override;

 protected:
  void Startup() override;
  void Apply(double, float eased) override;

 private:
  glm::quat Facing() const;

  Transform& _transform;
  bool _world;
  glm::quat _start{1, 0, 0, 0};
  glm::quat _end;
  bool _relative = false;
  bool _lookAt = false;
  glm::vec3 _point{0};
  glm::vec3 _up{0, 1, 0};
  AxisConstraint _constraint = AxisConstraint::None;
};

}  // namespace engine
