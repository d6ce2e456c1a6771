// Enemy: burnt by the lava rock and thrown by rocket blasts. Both hurt by five points and push
// the enemy away from what hit it, also an enemy that is already dying (it is only pushed); the
// boss takes the damage and stands its ground.
#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"

namespace {

constexpr float kNoDirection = 0.00001f;

// Along the ground, from `from` to `to`; zero when they stand on the same spot.
glm::vec3 AwayFrom(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d{to.x - from.x, 0, to.z - from.z};
  const float length = glm::length(d);
  return length > kNoDirection ? d / length : glm::vec3(0);
}

}  // namespace

void Enemy::Burn(glm::vec3 rockPosition) {
  GetShotBy(kBlastDamage, KillCause::LavaRock);
  if (isBoss) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 at = transform.Position();
  engine::Tweens::Move(transform, at + kBurnPush * AwayFrom(rockPosition, at), kBurnPushDuration)
      .SetEase(engine::Ease::OutCubic);
  PlayDeadParticle();
}

void Enemy::GetHitByRocket(glm::vec3 blastPosition, KillCause source) {
  GetShotBy(kBlastDamage, source);
  if (isBoss) return;
  engine::Transform& transform = GetTransform();
  const glm::vec3 at = transform.Position();
  const glm::vec3 d = AwayFrom(blastPosition, at);
  const float distance = kThrowDistance + engine::Random::Range(-kThrowDistanceSpread, kThrowDistanceSpread);
  const float power = kThrowPower + engine::Random::Range(-kThrowPowerSpread, kThrowPowerSpread);
  engine::Tweens::Jump(transform, {at.x + d.x * distance, 0, at.z + d.z * distance}, power, 1, kThrowDuration)
      .SetEase(engine::Ease::Linear);
  PlayDeadParticle();
}

void Enemy::PlayDeadParticle() {
  if (deadParticle && !deadParticle->IsPlaying()) deadParticle->Play();
}
