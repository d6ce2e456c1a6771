/*
 * Turns a touch on a frozen enemy into a kill and runs the one-time lesson that shows how. Update
 * polls the obstacle manager every frame and casts a ray through the pointer. Separately, the
 * manager's freeze event may start a routine that moves a hand over living enemies, then stores a
 * flag so the event doesn't start it again. Both use the camera that Cam picks, and without an
 * obstacle manager neither the touch nor the event does anything.
 */
#include "game/obstacles/FreezeController.h"

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Accessibility.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Enemy.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/obstacles/TutorialManager.h"
#include "game/state/LevelManager.h"
#include "presentation/camera/CameraManager.h"

namespace {

// The living enemies, in spawn order; the list changes while the hand points.
int LivingCount() {
  const auto* level = VellTemplate::LevelManager::instance;
  return level ? static_cast<int>(level->enemyList.size()) : 0;
}

const Enemy* LivingEnemy(int index) {
  if (LivingCount() == 0) return nullptr;
  // Clamping covers a list that shrank since the index was chosen and the -1 the lesson holds
  // while nobody is alive.
  const auto at = static_cast<std::size_t>(glm::clamp(index, 0, LivingCount() - 1));
  return VellTemplate::LevelManager::instance->enemyList[at].Get();
}

}  // namespace

void FreezeController::Start() {
  if (auto* cameras = VellTemplate::CameraManager::instance) _cam = cameras->cam;
  _obstacleManager = ObstacleManager::Instance;
  if (!_obstacleManager) {
    engine::Log::Warning("FreezeController: there is no ObstacleManager in this scene; nothing can be shattered");
    return;
  }
  _obstacleManager->onFreezeActivated.Subscribe(this, [this] { OnFreezeActivated(); });
}

void FreezeController::Update() { HandleFrozenEnemyShattering(); }

// Falls back to the main camera when Start found no camera manager or the stored camera is gone.
engine::Camera* FreezeController::Cam() const { return _cam ? _cam.Get() : engine::Camera::Main(); }

void FreezeController::HandleFrozenEnemyShattering() {
  const ObstacleManager* obstacles = _obstacleManager.Get();
  // A finger on the field, not one left over from a button: only a touch shatters.
  if (!obstacles || obstacles->obstacleType != ObstacleManager::ObstacleType::Freeze || !obstacles->IsTouching())
    return;
  // Damage equal to the current health takes all of it in one hit, whatever the enemy's strength.
  if (Enemy* enemy = FrozenEnemyUnderFinger()) enemy->GetShotBy(enemy->health, KillCause::Shatter);
}

// Relies on the caller having checked _obstacleManager, which is used here without a test.
Enemy* FreezeController::FrozenEnemyUnderFinger() const {
  engine::Camera* cam = Cam();
  if (!cam) return nullptr;
  const engine::Ray ray = cam->ScreenPointToRay(_obstacleManager->PointerPosition());
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(ray, kShatterRayLength, engine::LayerMask::Of(engine::Layers::Enemy))) {
    if (!hit.collider) continue;
    // The shatter body is a child of the enemy's object.
    Enemy* enemy = hit.collider->GetSceneObject().GetComponentInParent<Enemy>();
    // Hits that fail this test are skipped rather than ending the search, so a dying or unfrozen
    // enemy doesn't block a frozen one behind it.
    if (enemy && enemy->IsFrozen() && !enemy->isDying) return enemy;
  }
  return nullptr;
}

void FreezeController::OnFreezeActivated() {
  if (_obstacleManager && _obstacleManager->tutorialManager) return;  // the first level teaches digging
  // The flag is written only after the lesson's last wait, so a lesson cut short by leaving the
  // level can appear again.
  if (engine::Prefs::GetInt(kTutorialShownKey, 0) == 1) return;
  StartRoutine(ActivateFreezeTutorial());
}

engine::Routine FreezeController::ActivateFreezeTutorial() {
  _handPoint.reset();
  engine::SetActive(freezeTutorialPanel, true);
  engine::ui::RectTransform* hand = freezeTutorialHand.Get();
  if (hand) {
    hand->GetSceneObject().SetActive(true);
    if (!engine::Accessibility::ReducedMotion())  // still, the hand still points at the enemy
      engine::Tweens::Scale(hand->GetTransform(), kHandPulseScale, kHandPulseDuration)
          .SetEase(engine::Ease::InOutQuad)
          .SetLoops(-1, engine::LoopType::Yoyo);
  }
  int index = 0;
  for (int counter = 0;; ++counter) {
    if (const Enemy* enemy = LivingEnemy(index)) PointHandAt(*enemy);
    co_await engine::Wait(kHandPointTime);
    // With three or more enemies the hand visits 0, 1, 2, 0. With two, the step to 2 is pulled
    // back to 1, giving 0, 1, 1, 1. With none the index becomes -1 and the next step brings it to
    // 0.
    index = index == kDistinctPoints - 1 ? 0 : index + 1;
    if (index >= LivingCount()) index = LivingCount() - 1;
    if (counter == kHandPoints - 1) break;
  }
  if (freezeTutorialHand) {
    // The pulse loops forever and has to be stopped by hand. It is bound to the transform and the
    // movement to the rectangle, hence two kills; PointHandAt ends only the movement, so the pulse
    // carries on between enemies.
    engine::Tweens::Kill(freezeTutorialHand->GetTransform());
    engine::Tweens::Kill(*freezeTutorialHand);
  }
  engine::SetActive(freezeTutorialPanel, false);
  engine::Prefs::SetInt(kTutorialShownKey, 1);
  engine::Prefs::Save();
}

// A little above the body's feet, on the chest.
void FreezeController::PointHandAt(const Enemy& enemy) {
  engine::Camera* cam = Cam();
  engine::ui::RectTransform* hand = freezeTutorialHand.Get();
  if (!cam || !hand) return;
  const glm::vec2 to(cam->WorldToScreenPoint(enemy.GetTransform().Position() + glm::vec3(0, 1, 0)));
  engine::Tweens::Kill(*hand);
  // The first enemy: the hand appears on it rather than flying in from where it was left.
  const glm::vec2 from = _handPoint.value_or(to);
  _handPoint = to;
  // The tween outlives this call, so it holds a Ref and tests it on each step in case the hand is
  // destroyed midway.
  engine::Ref<engine::ui::RectTransform> moved(hand);
  engine::Tweens::To(*hand, 0, 1, kHandMoveDuration, [moved, from, to](float t) {
    if (moved) moved->SetScreenPosition(glm::mix(from, to, t));
  }).SetEase(engine::Ease::Linear);
}

void FreezeController::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, freezeTutorialPanel, freezeTutorialHand, _cam, _obstacleManager);
}

bool FreezeController::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnFreezeActivated, HandleFrozenEnemyShattering)
             .On("ActivateFreezeTutorial", [this] { StartRoutine(ActivateFreezeTutorial()); })
         || Component::Invoke(method, args);
}
