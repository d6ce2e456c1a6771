/*
 * Runs a spot of ground between closed and open. Dig opens it and lowers the ground piece; when
 * that tween ends it schedules Rise, whose start and end both call Close to reset tag, collider
 * and counters. Enemies are counted twice, on entering and when their fall ends, and the third
 * finished fall brings the rise forward. Projectiles hitting a closed spot move the same ground
 * piece, so each new movement first kills the one it replaces.
 */
#include "game/obstacles/Ditch.h"

#include <algorithm>

#include <glm/gtx/norm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Time.h"
#include "engine/physics/Tags.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/obstacles/RazorWire.h"
#include "game/obstacles/SandBag.h"
#include "presentation/feedback/FeedbackManager.h"

namespace {

constexpr float kCraterPerSquaredUnit = 0.015f;
constexpr float kDeepestCrater = -0.5f;
constexpr float kShallowestCrater = -0.1f;

}  // namespace

// Depth shrinks in a straight line with squared distance and is clamped at both ends. A hit at d2
// = 0 gives -0.5, d2 = 10 gives -0.35, and from about 26.7 on it stays at -0.1.
float Ditch::CraterHeight(float d2) {
  return std::clamp(d2 * kCraterPerSquaredUnit + kDeepestCrater, kDeepestCrater, kShallowestCrater);
}

void Ditch::Start() {
  _obstacleManager = ObstacleManager::Instance;
  _col = GetSceneObject().GetComponent<engine::BoxCollider>();
  if (!_col) engine::Log::Warning("Ditch {}: no box collider on the spot; it cannot open", GetSceneObject().Name());
  if (!parent)
    engine::Log::Warning("Ditch {}: no ground piece (parent) is set; nothing will sink", GetSceneObject().Name());
}

bool Ditch::Blocked() const { return (sandBag && sandBag->isActive) || (razorWire && razorWire->isActive); }

float Ditch::RespawnDelay() const {
  return _obstacleManager ? _obstacleManager->ditchRespawnDelay : kDefaultRespawnDelay;
}

// All refusals come before the first change, so a false result leaves the spot as it was.
bool Ditch::Dig() {
  if (!_canBeDigged || Blocked() || !_col) return false;
  _respawnElapsedTime = 0;
  GetSceneObject().SetTag(std::string(engine::Tags::Untagged));
  _canBeDigged = false;
  // A crater tween left running would lift the ground back to 0 under the open spot.
  _rocketHoleTween.Kill();
  SetColliderSize(kOpenSize);
  _col->SetTrigger(true);
  if (obstacleControl) obstacleControl->SetActive(true);
  if (auto* feedback = VellTemplate::FeedbackManager::instance) feedback->Dug(GetTransform().Position());
  // With no ground piece there is no tween to time the closing; the spot then closes through the
  // third finished fall.
  if (!parent) return true;
  // A rise still animating from the last opening would close this one when it ends.
  engine::Tweens::Kill(parent->transform);
  // The callbacks hold a Ref and test it, since the ditch may be gone by the time the tween ends.
  engine::Ref<Ditch> self(this);
  engine::Tweens::LocalMoveY(parent->transform, kSinkDepth, kSinkDuration)
      .SetEase(engine::Ease::InBack)
      .OnComplete([self] {
        // The delay is asked for when the sinking ends. With the default of 5 s the rise starts
        // 5.25 s after the dig and ends at 5.65 s.
        if (self) self->Rise(self->RespawnDelay());
      });
  return true;
}

// Closing happens as the rise begins and again as it ends, so the spot is diggable throughout.
void Ditch::Rise(float delay) {
  // Nothing to animate, so the spot closes at once, whatever the delay.
  if (!parent) return Close();
  engine::Ref<Ditch> self(this);
  engine::Tweens::LocalMoveY(parent->transform, 0, kRiseDuration)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(delay)
      .OnStart([self] {
        if (self) self->Close();
      })
      .OnUpdate([self] {
        if (self) self->_respawnElapsedTime += engine::Time::DeltaTime();
      })
      .OnComplete([self] {
        if (self) self->Close();
      });
}

// Puts back everything Dig changed apart from the ground's height, which the rise tween handles.
// Running it twice in one rise does no harm, since it sets fixed values.
void Ditch::Close() {
  if (obstacleControl) obstacleControl->SetActive(false);
  GetSceneObject().SetTag(std::string(engine::Tags::Ditch));
  _canBeDigged = true;
  _fellEnemyAmount = 0;
  _fallingEnemyAmount = 0;
  _respawnElapsedTime = 0;
  SetColliderSize(kClosedSize);
  if (_col) _col->SetTrigger(false);
}

void Ditch::SetColliderSize(float horizontal) {
  if (!_col) return;
  const glm::vec3 size = _col->Size();
  // The height is kept; width and depth change together.
  _col->SetSize({horizontal, size.y, horizontal});
}

void Ditch::IncreaseFellEnemyAmount() {
  // A fall that ends after the spot has closed belongs to the last opening, not the next one.
  if (_canBeDigged) return;
  ++_fellEnemyAmount;
  // Tested for equality, so the rise is started by the third fall and not again by a later one.
  if (_fellEnemyAmount != kCapacity) return;
  // Drops the rise still waiting out its delay, so that a single tween moves the ground.
  if (parent) engine::Tweens::Kill(parent->transform);
  Rise(0);
}

void Ditch::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& object = other.GetSceneObject();
  // An open spot takes no crater: its height belongs to the sink and rise tweens.
  if (_canBeDigged && (object.CompareTag(engine::Tags::Rocket) || object.CompareTag(engine::Tags::LavaRock)))
    Crater(object);
  EnemyEnters(other);
}

void Ditch::EnemyEnters(engine::Collider& other) {
  // Enemies are taken in while the spot is open and no rise has begun to count its time.
  if (_canBeDigged || _respawnElapsedTime > 0 || !other.GetSceneObject().CompareTag(engine::Tags::Enemy)) return;
  Enemy* enemy = other.GetSceneObject().GetComponent<Enemy>();
  if (!enemy) return;
  enemy->FallIntoDitch(this);
  ++_fallingEnemyAmount;
  // The third entry makes the collider solid, so no fourth enemy walks in while the falls are
  // still going on. The closing itself waits for IncreaseFellEnemyAmount.
  if (_fallingEnemyAmount >= kCapacity && _col) _col->SetTrigger(false);
}

// Pushes the ground down in 0.25 s, holds it for 4 s and lets it spring back in 0.4 s. A new hit
// kills the running crater tween and starts over from the current height.
void Ditch::Crater(const engine::SceneObject& projectile) {
  if (!parent) return;
  const float y = CraterHeight(glm::distance2(parent->transform.Position(), projectile.transform.Position()));
  _rocketHoleTween.Kill();
  engine::Ref<Ditch> self(this);
  _rocketHoleTween = engine::Tweens::LocalMoveY(parent->transform, y, kCraterDuration)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([self] {
                           if (!self || !self->parent) return;
                           // The way back is stored in the same handle, so Dig or another hit can
                           // cancel either half of the crater.
                           self->_rocketHoleTween = engine::Tweens::LocalMoveY(self->parent->transform, 0, kRiseDuration)
                                                        .SetEase(engine::Ease::OutBack)
                                                        .SetDelay(kCraterHold);
                         });
}

void Ditch::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, sandBag, razorWire, _canBeDigged, _obstacleManager, _fellEnemyAmount, _fallingEnemyAmount,
             _respawnElapsedTime, _col, obstacleControl, _rocketHoleTween, parent);
  inspector.Field("height", parent ? parent->transform.LocalPosition().y : 0.0f);
}

bool Ditch::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(Dig, IncreaseFellEnemyAmount) || Component::Invoke(method, args);
}
