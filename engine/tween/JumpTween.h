#pragma once
// JumpTween: moves a transform to an end point in a straight line while it hops above that
// line: each hop rises `power` with an ease-out over its first half and falls back with an
// ease-in over its second half.
#include <glm/glm.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

class JumpTween final : public TweenCore {
 public:
  JumpTween(Transform& transform, bool world, glm::vec3 end, float power, int jumps, float duration);

  // Height above the straight line at progress p in [0, 1].
  static float HopHeight(float power, int jumps, float p);

 protected:
  void Startup() override;
  void Apply(double, float eased) override;

 private:
  Transform& _transform;
  bool _world;
  glm::vec3 _start{0};
  glm::vec3 _end;
  float _power;
  int _jumps;
};

}  // namespace engine
