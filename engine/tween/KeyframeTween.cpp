/*
 * Builds lists of offsets for punches and shakes and plays such a list on one local property of a
 * transform. Startup records the start value, and Apply sets start plus the current offset, so
 * errors do not add up from frame to frame. The offsets are evenly spaced in eased progress.
 */
#include "engine/tween/KeyframeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace engine {

KeyframeTween::KeyframeTween(Transform& transform, KeyframeProperty property, std::vector<glm::vec3> offsets,
                             float duration)
    : TweenCore(transform.GetSceneObject(), duration),
      _transform(transform),
      _property(property),
      _offsets(std::move(offsets)) {}

// Vibrato 10 over 0.5 seconds gives 5. The cap is applied before the cast, so a huge product
// cannot overflow the int. The minimum of 2 leaves an offset between the zero ends and keeps n -
// 1, a divisor in the fades below, above zero.
int KeyframeTween::Segments(int vibrato, float duration) {
  const float n = std::max(0, vibrato) * std::max(0.0f, duration);
  return std::max(2, static_cast<int>(std::min(n, 10000.0f)));
}

std::vector<glm::vec3> KeyframeTween::PunchOffsets(glm::vec3 punch, int vibrato, float elasticity, float duration) {
  const int n = Segments(vibrato, duration);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<glm::vec3> offsets(n + 1, glm::vec3(0));
  // The ends stay zero. With 5 segments and elasticity 0.5 the factors between them are 1, -0.375,
  // 0.5 and -0.125.
  for (int i = 1; i < n; ++i) {
    const float fade = float(n - i) / float(n - 1);
    offsets[i] = (i % 2 == 1 ? 1.0f : -elasticity) * fade * punch;
  }
  return offsets;
}

std::vector<glm::vec3> KeyframeTween::ShakeOffsets(glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                                                   float duration) {
  const int n = Segments(vibrato, duration);
  // 90 degrees gives a jitter of 1 and 180 gives 2, enough to turn a full swing the other way; at
  // 0 the swings strictly alternate between the two extremes.
  const float jitter = std::clamp(randomness, 0.0f, 180.0f) / 90.0f;
  glm::vec3 side;  // which way each axis swings first
  for (int a = 0; a < 3; ++a) side[a] = Random::Value() < 0.5f ? -1.0f : 1.0f;
  std::vector<glm::vec3> offsets(n + 1, glm::vec3(0));
  for (int i = 1; i < n; ++i) {
    const float fade = fadeOut ? float(n - i) / float(n - 1) : 1.0f;
    const float swing = i % 2 == 1 ? 1.0f : -1.0f;
    glm::vec3 v;
    for (int a = 0; a < 3; ++a) v[a] = std::clamp(side[a] * swing + Random::Range(-jitter, jitter), -1.0f, 1.0f);
    offsets[i] = fade * strength * v;
  }
  return offsets;
}

void KeyframeTween::Startup() {
  switch (_property) {
    case KeyframeProperty::LocalPosition: _startVector = _transform.LocalPosition(); break;
    case KeyframeProperty::LocalRotation: _startRotation = _transform.LocalRotation(); break;
    case KeyframeProperty::LocalScale: _startVector = _transform.LocalScale(); break;
  }
}

// Needs at least two offsets; the two builders above return three or more.
void KeyframeTween::Apply(double, float eased) {
  const int n = static_cast<int>(_offsets.size()) - 1;
  const float x = std::clamp(eased, 0.0f, 1.0f) * n;
  // At the very end x equals n; the cap then picks the last segment with f = 1 rather than reading
  // past the list. With 5 segments, eased 0.5 is x = 2.5: segment 2, halfway.
  const int segment = std::min(static_cast<int>(x), n - 1);
  const float f = x - segment;
  const float smooth = (1 - std::cos(f * 3.14159265f)) / 2;  // each swing slows at its turning points
  const glm::vec3 offset = glm::mix(_offsets[segment], _offsets[segment + 1], smooth);
  switch (_property) {
    case KeyframeProperty::LocalPosition: _transform.SetLocalPosition(_startVector + offset); break;
    // Multiplied on the right, so the offset turns about the object's own axes as they stood at
    // the start.
    case KeyframeProperty::LocalRotation: _transform.SetLocalRotation(_startRotation * EulerToQuat(offset)); break;
    case KeyframeProperty::LocalScale: _transform.SetLocalScale(_startVector + offset); break;
  }
}

}  // namespace engine
