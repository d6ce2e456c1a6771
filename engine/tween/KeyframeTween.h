#pragma once
// KeyframeTween: punches and shakes. A list of offsets, drawn when the tween is made, is
// played over the duration on top of the start value (local position, local rotation as
// Euler degrees, or local scale); the first and last offsets are zero, so it ends where it began.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

enum class KeyframeProperty { LocalPosition, LocalRotation, LocalScale };

class KeyframeTween final : public TweenCore {
 public:
  KeyframeTween(Transform& transform, KeyframeProperty property, std::vector<glm::vec3> offsets, float duration);

  // Segments of a punch or shake: vibrato per second of duration, at least two.
  static int Segments(int vibrato, float duration);
  // Out along `punch`, then back and forth (opposite swings scaled by elasticity), fading to rest.
  static std::vector<glm::vec3> PunchOffsets(glm::vec3 punch, int vibrato, float elasticity, float duration);
  // Back and forth within `strength` per axis; randomness (0 to 180) spreads each swing away
  // from a strict reversal; draws from engine::Random.
  static std::vector<glm::vec3> ShakeOffsets(glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                                             float duration);

  const std::vector<glm::vec3>& Offsets() const { return _offsets; }

 protected:
  void Startup() override;
  void Apply(double, float eased) override;

 private:
  Transform& _transform;
  KeyframeProperty _property;
  std::vector<glm::vec3> _offsets;
  glm::vec3 _startVector{0};
  glm::quat _startRotation{1, 0, 0, 0};
};

}  // namespace engine
