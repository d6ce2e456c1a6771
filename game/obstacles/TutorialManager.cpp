/*
 * Runs the digging lesson in two halves joined by the player's first dig. The level's start event
 * leads to ActivateDitchTutorial, which selects the ditch, stops time and shows the hand;
 * ObstacleManager then starts EndDitchTutorial once a ditch is dug, and that sets time running
 * again. The two share the time scale, the panel and its two texts.
 */
#include "game/obstacles/TutorialManager.h"

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/obstacles/ObstacleManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/camera/CameraManager.h"

namespace {

engine::Camera* GameCamera() {
  // The camera manager's camera comes first; the main camera stands in when there is none.
  if (auto* cameras = VellTemplate::CameraManager::instance; cameras && cameras->cam) return cameras->cam.Get();
  return engine::Camera::Main();
}

}  // namespace

void TutorialManager::Start() {
  if (VellTemplate::LevelManager* level = VellTemplate::LevelManager::instance)
    level->startEvent.Subscribe(this, [this] { OnStartGame(); });
  else
    engine::Log::Warning("TutorialManager: there is no LevelManager in this scene; the tutorial never starts");
}

void TutorialManager::OnStartGame() {
  const auto* game = VellTemplate::GameManager::instance;
  // Without a GameManager the level is unknown and the lesson is dropped too.
  if (game && game->level == 1) {
    StartRoutine(ActivateDitchTutorial());
    return;
  }
  engine::Destroy(&GetSceneObject());
}

engine::Routine TutorialManager::ActivateDitchTutorial() {
  co_await engine::Wait(kShowDelay);
  // Selected as if by a tap, because HandleDigging ignores presses until the type is Ditch, and
  // only a dig ends the pause.
  if (ObstacleManager* obstacles = ObstacleManager::Instance) obstacles->OnClick_ActivateDitch();
  engine::Time::SetTimeScale(0);
  engine::SetActive(tutorialPanel, true);
  engine::SetActive(energyTutorialText, false);
  engine::SetActive(ditchTutorialText, true);
  ShowHand();
}

// The game is paused while the hand moves, so its tweens run on real time.
void TutorialManager::ShowHand() {
  engine::ui::RectTransform* hand = tutorialHand.Get();
  engine::Camera* cam = GameCamera();
  if (!hand) return;
  if (!cam || !tutorialHandStartPoint || !tutorialHandEndPoint) {
    engine::Log::Warning("TutorialManager: no camera or stroke points; the hand stays hidden");
    return;
  }
  // Both ends are projected once, so the stroke would not follow a camera that moves later.
  const glm::vec2 from(cam->WorldToScreenPoint(tutorialHandStartPoint->transform.Position()));
  const glm::vec2 to(cam->WorldToScreenPoint(tutorialHandEndPoint->transform.Position()));
  hand->GetSceneObject().SetActive(true);
  // Two targets carry tweens, the transform for the scale and the RectTransform for the stroke, so
  // both are cleared.
  engine::Tweens::Kill(hand->GetTransform());
  engine::Tweens::Kill(*hand);
  engine::Tweens::Scale(hand->GetTransform(), 1.0f, kHandInDuration).SetEase(engine::Ease::OutBack).SetUnscaled();
  hand->SetScreenPosition(from);
  engine::Ref<engine::ui::RectTransform> moved(hand);
  engine::Tweens::To(*hand, 0, 1, kHandStrokeDuration,
                     [moved, from, to](float t) {
                       if (moved) moved->SetScreenPosition(glm::mix(from, to, t));
                     })
      .SetEase(engine::Ease::OutCubic)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUnscaled();
}

engine::Routine TutorialManager::EndDitchTutorial() {
  // Time resumes before the wait below, so the energy text is read while the game is running.
  engine::Time::SetTimeScale(1);
  if (tutorialHand)
    engine::Tweens::Scale(tutorialHand->GetTransform(), 0.0f, kHandOutDuration).SetEase(engine::Ease::InBack).SetUnscaled();
  engine::SetActive(ditchTutorialText, false);
  engine::SetActive(energyTutorialText, true);
  co_await engine::Wait(kEnergyTextTime);
  engine::SetActive(energyTutorialText, false);
  // The panel goes last because it stays up for the energy text.
  engine::SetActive(tutorialPanel, false);
}

void TutorialManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, tutorialPanel, tutorialHand, tutorialHandStartPoint, tutorialHandEndPoint, ditchTutorialText,
             energyTutorialText);
}

bool TutorialManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnStartGame)
             .On("ActivateDitchTutorial", [this] { StartRoutine(ActivateDitchTutorial()); })
             .On("EndDitchTutorial", [this] { StartRoutine(EndDitchTutorial()); })
         || Component::Invoke(method, args);
}
