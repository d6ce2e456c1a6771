/*
 * Turns HUD taps and field presses into obstacles and pays for them from the energy store. A
 * button tap sets `obstacleType` and moves the highlight; presses arrive through the
 * InputManager's events and only set flags, which HandleDigging reads in the next Update to cast a
 * ray, dig and charge. LateUpdate then clears the one-frame tap flag, so that flag has to outlive
 * Update. The freeze is paid for here and then runs as a routine, with `isFreezeActive` blocking a
 * second purchase meanwhile.
 */
#include "game/obstacles/ObstacleManager.h"

#include <array>

#include <glm/gtx/norm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tags.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/obstacles/Ditch.h"
#include "game/obstacles/DragableItemsControl.h"
#include "game/obstacles/Energy.h"
#include "game/obstacles/InputManager.h"
#include "game/obstacles/TutorialManager.h"
#include "game/state/GameManager.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/Analytics.h"

using VellTemplate::UIManager;

namespace {

constexpr float kDeselectDuration = 0.2f;
constexpr float kSelectDuration = 0.3f;
constexpr float kSelectedScale = 1.2f;
constexpr float kWarningInDuration = 0.6f;
constexpr float kWarningOutDuration = 0.6f;
// A full showing of the warning takes 0.6 s in, 1 s of hold and 0.6 s out, 2.2 s together.
constexpr float kWarningHold = 1;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseDuration = 0.15f;
// Keep this even: each yoyo loop is one way, so 12 loops of 0.15 s make six pulses in 1.8 s and
// end back at scale 1, which ActivateEnergyWarning requires before it pulses again.
constexpr int kPulseLoops = 12;
constexpr float kPunch = 0.15f;
constexpr float kPunchDuration = 0.4f;
constexpr int kPunchVibrato = 3;
constexpr int kPunchLoops = 3;

// Indexed by the value of ObstacleType, so the order must follow the enum.
constexpr std::array<std::string_view, 5> kTypeNames{"Ditch", "SandBag", "RazorWire", "Freeze", "Nothing"};

// The engine's vector equality: equal when the squared difference is below 1e-10.
bool SameScale(glm::vec3 a, glm::vec3 b) { return glm::length2(a - b) < 1e-10f; }

// Without a UI manager vibration counts as off.
bool VibrationOn(const UIManager* ui) { return ui && ui->isVibrationOn; }

// Killed first: a scale still under way from an earlier tap would fight the new one.
void ScaleButton(engine::SceneObject* button, float scale, float duration, engine::Ease ease) {
  if (!button) return;
  engine::Tweens::Kill(button->transform);
  engine::Tweens::Scale(button->transform, scale, duration).SetEase(ease);
}

}  // namespace

std::string_view ObstacleManager::TypeName(ObstacleType type) {
  const auto index = static_cast<std::size_t>(type);
  // A value outside the enum gives an empty name; a negative one turns into a huge index and fails
  // the same test.
  return index < kTypeNames.size() ? kTypeNames[index] : "";
}

void ObstacleManager::Awake() {
  // The first manager to wake keeps the place; a later one does not replace it.
  if (!Instance) Instance = this;
}

void ObstacleManager::OnDestroy() {
  // Only the registered manager clears the pointer, so destroying a duplicate leaves the real one
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void ObstacleManager::Start() {
  // Overrides any value set beforehand, so until a button is tapped a press on the field punches
  // the buttons as a hint.
  obstacleType = ObstacleType::Nothing;
  _uiManager = UIManager::_uiManager;
  if (_uiManager)
    for (const auto& frame : _uiManager->selectedObstacleFrames) engine::SetActive(frame, false);
  if (auto* cameras = VellTemplate::CameraManager::instance) _cam = cameras->cam;
  if (!energy) engine::Log::Warning("ObstacleManager: no energy store is set; nothing can be bought with energy");
  if (VellTemplate::InputManager* input = VellTemplate::InputManager::instance) {
    input->onPress.Subscribe(this, [this] { OnPressed(); });
    input->onRelease.Subscribe(this, [this] { OnReleased(); });
  } else {
    engine::Log::Warning("ObstacleManager: there is no InputManager in this scene; presses on the field are not seen");
  }
}

void ObstacleManager::Update() {
  // Digging goes first so that the covers are arranged from the energy left after this frame's
  // dig.
  HandleDigging();
  ArrangeCovers();
}

// Late, so that every component's frame step (the shattering too) has seen this frame's tap.
void ObstacleManager::LateUpdate() { _pressedThisFrame = false; }

glm::vec2 ObstacleManager::PointerPosition() const {
  const auto* input = VellTemplate::InputManager::instance;
  // Falls back to the last recorded press when there is no input manager or no event data.
  return input && input->eventData ? input->eventData->position : _pressPosition;
}

float ObstacleManager::EnergyAmount() const { return energy ? energy->energy : 0.0f; }

engine::Camera* ObstacleManager::Cam() const { return _cam ? _cam.Get() : engine::Camera::Main(); }

int ObstacleManager::Level() {
  // Counts as level 1 without a GameManager.
  return VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 1;
}

void ObstacleManager::HandleDigging() {
  if (obstacleType != ObstacleType::Ditch) return;
  const bool tutorial = static_cast<bool>(tutorialManager);
  const float price = tutorial ? 0.0f : static_cast<float>(DitchCost);
  // With 2 energy and a price of 3 this stops before any ray is cast. In the tutorial the price is
  // 0, so even an empty store passes.
  if (!(_isPressing || _pressedThisFrame) || EnergyAmount() < price) return;
  Ditch* ditch = DitchUnderPointer();
  // A refused spot (a linked sandbag or razor wire stands on it) costs nothing.
  if (!ditch || !ditch->Dig()) return;
  if (tutorial) tutorialManager->StartRoutine(tutorialManager->EndDitchTutorial());
  VellTemplate::SoundManager::PlayEffect(ditchSound.Get(), VellTemplate::SoundPriority::Player);
  // The store can be missing here, since a free tutorial dig passes the price test without one.
  if (energy) energy->ChangeEnergy(-price);
  Analytics::LogEvent("Ditch", "Level", Level());
}

Ditch* ObstacleManager::DitchUnderPointer() const {
  engine::Camera* cam = Cam();
  if (!cam) return nullptr;
  // The mask limits the ray to the ditch layer, so objects on other layers in front of the ground
  // do not block it.
  const auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(PointerPosition()), kDigRayLength,
                                            engine::LayerMask::Of(engine::Layers::Ditch));
  if (!hit || !hit->collider) return nullptr;
  engine::SceneObject& object = hit->collider->GetSceneObject();
  // A dug ditch is "Untagged" until it closes, so it is not dug twice.
  if (!object.CompareTag(engine::Tags::Ditch)) return nullptr;
  return object.GetComponent<Ditch>();
}

void ObstacleManager::ArrangeCovers() {
  const float amount = EnergyAmount();
  // Uses the same strict comparison as the purchases, so exactly 3 energy uncovers the three
  // buttons. With 10 energy those are open while the freeze, at 25, stays covered.
  const bool shortOfObstacle = amount < static_cast<float>(DitchCost);
  engine::SetActive(ditchCover, shortOfObstacle);
  engine::SetActive(sandbagCover, shortOfObstacle);
  engine::SetActive(razorWireCover, shortOfObstacle);
  engine::SetActive(freezeCover, amount < static_cast<float>(FreezeCost));
}

void ObstacleManager::Select(std::size_t button) {
  UIManager* ui = _uiManager.Get();
  if (!ui) return;
  const auto buttonAt = [ui](std::size_t j) -> engine::SceneObject* {
    // The button list may be shorter than the frame list; a missing button is null and ScaleButton
    // skips it.
    return j < ui->obstacleButtons.size() ? ui->obstacleButtons[j].Get() : nullptr;
  };
  // Resets every frame and its button, the chosen one included, so the earlier selection need not
  // be remembered.
  for (std::size_t j = 0; j < ui->selectedObstacleFrames.size(); ++j) {
    engine::SetActive(ui->selectedObstacleFrames[j], false);
    ScaleButton(buttonAt(j), 1.0f, kDeselectDuration, engine::Ease::InBack);
  }
  if (button < ui->selectedObstacleFrames.size()) engine::SetActive(ui->selectedObstacleFrames[button], true);
  // Has to follow the loop: it kills the shrink just started on the chosen button, leaving only
  // the growth to 1.2.
  ScaleButton(buttonAt(button), kSelectedScale, kSelectDuration, engine::Ease::OutBack);
}

void ObstacleManager::OnClick_ActivateDitch() {
  obstacleType = ObstacleType::Ditch;
  Select(0);
}

void ObstacleManager::OnClick_ActivateSandBag() { SelectDrawn(ObstacleType::SandBag, sandBag, 1); }

void ObstacleManager::OnClick_ActivateRazorWire() { SelectDrawn(ObstacleType::RazorWire, razorWire, 2); }

void ObstacleManager::SelectDrawn(ObstacleType type, const engine::Ref<engine::SceneObject>& obstacleTemplate,
                                  std::size_t button) {
  obstacleType = type;
  // Without a drag placement the type and the highlight still change.
  if (DragableItemsControl* drag = dragEvent.Get()) {
    drag->obstaclePrefab = obstacleTemplate;
    drag->ChangePrefab();
  }
  Select(button);
}

void ObstacleManager::OnClick_ActivateFreeze() {
  if (VibrationOn(_uiManager.Get())) engine::Haptics::Play(engine::HapticKind::MediumImpact);
  // A tap during a running freeze would otherwise be charged for a sweep that ActivateFreezeEnum
  // refuses to start.
  if (isFreezeActive) return;
  obstacleType = ObstacleType::Freeze;
  if (EnergyAmount() < static_cast<float>(FreezeCost)) {
    ActivateEnergyWarning();
    return;
  }
  // No null test is needed: without a store EnergyAmount is 0, which is below 25, and the method
  // has already returned.
  energy->ChangeEnergy(-static_cast<float>(FreezeCost));
  StartRoutine(ActivateFreezeEnum());
  Select(3);
  Analytics::LogEvent("Freeze", "Level", Level());
}

// Sound and vibration answer every call, but each animation starts only from its resting scale, 0
// for the warning and 1 for the ad button. Repeated taps therefore do not restart one that is
// under way.
void ObstacleManager::ActivateEnergyWarning() {
  UIManager* ui = _uiManager.Get();
  if (VibrationOn(ui)) engine::Haptics::Play(engine::HapticKind::HeavyImpact);
  VellTemplate::SoundManager::PlayNamed("energyWarning");
  if (!ui) return;
  if (engine::ui::RectTransform* warning = ui->energyWarning.Get();
      warning && SameScale(warning->GetTransform().LocalScale(), glm::vec3(0))) {
    engine::SceneObject& object = warning->GetSceneObject();
    object.SetActive(true);
    // The callbacks run later and may outlive the object, so they hold a Ref and test it instead
    // of keeping the plain reference.
    engine::Ref<engine::SceneObject> shown(&object);
    // Reduced motion: the warning stands still for as long as it would have shown, then goes.
    const bool calm = engine::Accessibility::ReducedMotion();
    // Set before the tween, which then runs from 1 to 1 and serves only as a 0.6 s timer. The 1.6
    // s delay after it brings the calm version to the same 2.2 s.
    if (calm) object.transform.SetLocalScale(glm::vec3(1));
    engine::Tweens::Scale(object.transform, 1.0f, kWarningInDuration)
        .SetEase(calm ? engine::Ease::Linear : engine::Ease::OutBounce)
        .OnComplete([shown, calm] {
          if (!shown) return;
          engine::Tweens::Scale(shown->transform, 0.0f, calm ? 0.0f : kWarningOutDuration)
              .SetEase(engine::Ease::InBack)
              .SetDelay(calm ? kWarningHold + kWarningOutDuration : kWarningHold)
              .OnComplete([shown] { engine::SetActive(shown, false); });
        });
  }
  if (engine::Accessibility::ReducedMotion()) return;  // the warning says it; the ad button stays still
  if (engine::ui::RectTransform* button = ui->fullEnergyAdsButton.Get();
      button && SameScale(button->GetTransform().LocalScale(), glm::vec3(1))) {
    engine::Transform& transform = button->GetTransform();
    // Finishes whatever tween is still running on the button, so that the pulse does not compete
    // with it.
    engine::Tweens::Complete(transform);
    engine::Tweens::Scale(transform, kPulseScale, kPulseDuration)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(kPulseLoops, engine::LoopType::Yoyo);
  }
}

void ObstacleManager::OnPressed() {
  _isPressing = true;
  // Kept apart from `_isPressing`, which a release in the same frame clears before Update can see
  // the tap.
  _pressedThisFrame = true;
  if (const auto* input = VellTemplate::InputManager::instance; input && input->eventData)
    _pressPosition = input->eventData->position;
  if (obstacleType == ObstacleType::Nothing) ActivateObstacleTutorial();
}

// Leaves `_pressedThisFrame` alone, so a quick tap still reaches HandleDigging.
void ObstacleManager::OnReleased() { _isPressing = false; }

void ObstacleManager::ActivateObstacleTutorial() {
  if (!_uiManager || engine::Accessibility::ReducedMotion()) return;
  for (const auto& button : _uiManager->obstacleButtons) {
    if (!button) continue;
    // Completed, not killed: a punch cut off midway would leave the button at an odd size, and the
    // next punch would start from there.
    engine::Tweens::Complete(button->transform);
    engine::Tweens::PunchScale(button->transform, glm::vec3(kPunch), kPunchDuration, kPunchVibrato, 1)
        .SetEase(engine::Ease::Linear)
        .SetLoops(kPunchLoops);
  }
}

void ObstacleManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, ditchRespawnDelay, energy, tutorialManager, sandBag, razorWire, dragEvent, ditchSound,
             obstacleType, freezeDuration, isFreezeActive, enemyDefaultMaterial, enemyIceMaterial, freezeActivator,
             freezeActivatorStartPoint, freezeActivatorEndPoint, freezeAudioSource, onFreezeActivated,
             _freezeSoundTween, ditchCover, sandbagCover, razorWireCover, freezeCover, _cam, _isPressing, _uiManager);
}

bool ObstacleManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // The freeze is a routine and has to be started, so it gets its own entry. Names not matched
  // here go on to Component.
  return engine::Methods(*this, method, args)
             GM_METHODS(OnClick_ActivateDitch, OnClick_ActivateSandBag, OnClick_ActivateRazorWire,
                        OnClick_ActivateFreeze, OnPressed, OnReleased, ActivateEnergyWarning, ActivateObstacleTutorial)
             .On("ActivateFreezeEnum", [this] { StartRoutine(ActivateFreezeEnum()); })
         || Component::Invoke(method, args);
}
