/*
 * Adds a hop height to the y of a point on the line from start to end, in world or local space,
 * with both driven by the same eased progress.
 */
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

JumpTween::JumpTween(Transform& transform, bool world, glm::vec3 end, float power, int jumps, float duration)
    : TweenCore(transform.GetSceneObject(), duration),
      _transform(transform),
      _world(world),
      _end(end),
      _power(power),
      _jumps(std::max(jumps, 1)) {}

// With 2 jumps, p = 0.375 is 0.75 hops: the first hop is falling, and InQuad(0.5) = 0.25 leaves
// 0.75 of `power`. The clamp keeps the height at 0 when an ease overshoots.
float JumpTween::HopHeight(float power, int jumps, float p) {
  p = std::clamp(p, 0.0f, 1.0f);
  const float hops = p * jumps;
  const float f = hops - std::floor(hops);  // the end of one hop is the start of the next: height 0
  if (f < 0.5f) return power * Evaluate(Ease::OutQuad, f * 2);
  return power * (1 - Evaluate(Ease::InQuad, (f - 0.5f) * 2));
}

void JumpTween::Startup() { _start = _world ? _transform.Position() : _transform.LocalPosition(); }

void JumpTween::Apply(double, float eased) {
  glm::vec3 p = glm::mix(_start, _end, eased);
  p.y += HopHeight(_power, _jumps, eased);
  if (_world) _transform.SetPosition(p);
  else _transform.SetLocalPosition(p);
}

}  // namespace engine
