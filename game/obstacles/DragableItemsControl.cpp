/*
 * Draws a line of sandbags or razor wire under the player's finger. At physics steps the carrier
 * follows the finger, and once endPoint is far enough from the last segment a copy of the template
 * is placed, turned, animated and paid for. Segments of the current line are children of
 * newParent; lifting the finger straightens the two ends and moves them to garbageParent. Each
 * segment runs its own timer, after which it crumbles, is hidden and goes to deadParent. The
 * carrier's far parking position doubles as the sign that no line is being drawn.
 */
#include "game/obstacles/DragableItemsControl.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "game/obstacles/Energy.h"
#include "game/obstacles/InputManager.h"
#include "game/obstacles/ObstacleControl.h"
#include "game/obstacles/ObstacleManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"

using engine::SceneObject;
using Type = ObstacleManager::ObstacleType;

namespace {

// A line's first segment has no neighbour to face yet; this turn holds until a second one arrives.
constexpr glm::vec3 kFirstSegmentEuler{0, 90, 0};
constexpr glm::vec3 kDropFrom{0, 15, 0};
constexpr float kDropPower = 0.25f;
constexpr float kDropDuration = 0.35f;
constexpr float kGrowDuration = 0.5f;
constexpr float kCrumbleSink = 0.25f;
// A segment's children have a fixed order: the removal effect at 0, then the pieces from 1 to
// kPieceCount. TemplateProblem, SpawnNewObstacle and Crumble rely on it.
constexpr std::size_t kRemovalEffect = 0;

// The engine's vector equality: equal when the squared difference is below 1e-10.
bool Same(glm::vec3 a, glm::vec3 b) { return glm::length2(a - b) < 1e-10f; }

// The pointer that went down on the play area; a press taken by a HUD button is none.
struct Finger {
  bool present = false;
  // Can be false while present is true: the pointer's data is still there after the finger has
  // lifted.
  bool held = false;
  bool pressedThisFrame = false;
  glm::vec2 screen{0};
};

Finger ReadFinger() {
  const auto* input = VellTemplate::InputManager::instance;
  if (!input || !input->eventData) return {};
  const engine::ui::PointerEventData& data = *input->eventData;
  Finger finger{true, engine::Input::IsPointerDown(data.pointerId), false, data.position};
  // Both id and phase must match, so a second finger touching down does not count as a new press.
  for (const engine::PointerEvent& event : engine::Input::PointerEvents())
    if (event.pointerId == data.pointerId && event.phase == engine::PointerPhase::Down) finger.pressedThisFrame = true;
  return finger;
}

const VellTemplate::UIManager* Hud() { return VellTemplate::UIManager::_uiManager; }

}  // namespace

void DragableItemsControl::Start() {
  _farFromGameScenePosition = kFarFromGameScene;
  _camera = engine::Camera::Main();
  if (particlesParent)
    for (engine::Transform* child : particlesParent->transform.Children())
      if (auto* system = child->GetSceneObject().GetComponent<engine::ParticleSystem>()) _particleSystems.emplace_back(system);
  _obstacleManager = ObstacleManager::Instance;
  if (movementObj) movementObj->transform.SetPosition(_farFromGameScenePosition);
  if (!movementObj || !newParent || !garbageParent)
    engine::Log::Warning(
        "DragableItemsControl \"{}\": the carrier or a holder of segments is not set; "
        "no line can be drawn",
        GetSceneObject().Name());
}

// Energy must be strictly above the threshold. It is read afresh at each call, so paying for a
// segment can disarm the control in the middle of a line.
bool DragableItemsControl::IsArmed() const {
  if (!_obstacleManager) return false;
  const Type type = _obstacleManager->obstacleType;
  return (type == Type::SandBag || type == Type::RazorWire) && Energy() > kArmedAbove;
}

float DragableItemsControl::Energy() const { return _obstacleManager ? _obstacleManager->EnergyAmount() : 0.0f; }

void DragableItemsControl::ChangeEnergy(float amount) const {
  if (_obstacleManager && _obstacleManager->energy) _obstacleManager->energy->ChangeEnergy(amount);
}

bool DragableItemsControl::VibrationOn() const { return Hud() && Hud()->isVibrationOn; }

// Takes up the template of the selected obstacle; selections other than the two line types leave
// the previous one in place. The control and collider are cleared before the checks, so a rejected
// template leaves _obstacleControl empty and FixedUpdate stops there without placing anything.
void DragableItemsControl::ChangePrefab() {
  if (!_obstacleManager) _obstacleManager = ObstacleManager::Instance;
  const Type type = _obstacleManager ? _obstacleManager->obstacleType : Type::Nothing;
  if (type != Type::SandBag && type != Type::RazorWire) return;
  // Until a first segment exists, the spacing test measures from the template itself.
  _obstacle = obstaclePrefab;
  _obstacleControl = {};
  _obstacleCollider = {};
  if (!obstaclePrefab) return ReportTemplate(nullptr, "is not set");
  if (const std::string problem = TemplateProblem(*obstaclePrefab); !problem.empty())
    return ReportTemplate(obstaclePrefab.Get(), problem);
  // TemplateProblem has already made sure that this component exists, so the next line can use it
  // without a test.
  _obstacleControl = obstaclePrefab->GetComponent<ObstacleControl>();
  _obstacleCollider = _obstacleControl->colliderObstacle;
}

// Returns the end of a sentence that ReportTemplate completes, or an empty string when the
// template will do. The child count is a lower bound: one effect plus kPieceCount pieces, and
// extra children are accepted.
std::string DragableItemsControl::TemplateProblem(const SceneObject& candidate) {
  const std::size_t children = candidate.transform.ChildCount();
  if (children < kPieceCount + 1)
    return fmt::format("has {} {}, not a removal effect and {} pieces", children, children == 1 ? "child" : "children",
                       kPieceCount);
  if (!candidate.GetComponent<ObstacleControl>()) return "has no ObstacleControl";
  const engine::Prefab* prefab = candidate.GetComponent<engine::Prefab>();
  if (!prefab || !prefab->recipe) return "cannot be copied (it was not built as a template)";
  return {};
}

// Reports each template once, since GenerateNewObstacle could otherwise repeat the message at
// physics steps. A missing template is remembered under a null key. The const_cast serves to build
// that key; the object is not changed.
void DragableItemsControl::ReportTemplate(const SceneObject* candidate, const std::string& problem) {
  engine::Ref<SceneObject> key(const_cast<SceneObject*>(candidate));
  if (std::find(_reportedTemplates.begin(), _reportedTemplates.end(), key) != _reportedTemplates.end()) return;
  _reportedTemplates.push_back(key);
  if (!candidate)
    return engine::Log::Warning("DragableItemsControl \"{}\": the selected obstacle's template {}; nothing is placed",
                                GetSceneObject().Name(), problem);
  engine::Log::Warning("DragableItemsControl: the obstacle template \"{}\" {}; it is not placed", candidate->Name(),
                       problem);
}

// Writes hit only on success, so callers must test the result before they read it.
bool DragableItemsControl::FloorPoint(glm::vec2 screen, glm::vec3& hit) const {
  if (!_camera) return false;
  const auto found = engine::Physics::Raycast(_camera->ScreenPointToRay(screen), engine::Physics::kInfinity, floorLayerMask);
  if (!found) return false;
  hit = found->point;
  return true;
}

// Places at most one segment per physics step. The checks run from cheap to specific: armed,
// finger on the floor, usable template, enough distance, and a carrier that is really out on the
// field.
void DragableItemsControl::FixedUpdate() {
  if (!IsArmed()) {
    StartRoutine(StopParticle());
    return;
  }
  const Finger finger = ReadFinger();
  glm::vec3 hit;
  if (!finger.present || !FloorPoint(finger.screen, hit) || !movementObj) return;
  if (finger.held) movementObj->transform.SetPosition(hit);
  if (!_obstacleControl || !endPoint) return;
  // Spacing is measured from the last segment made, which GenerateNewObstacle stores in _obstacle.
  // If that object is gone, the test is skipped.
  if (_obstacle && glm::distance(endPoint->transform.Position(), _obstacle->transform.Position()) < _obstacleControl->dist)
    return;
  // A parked carrier means no finger has moved it yet; without this check a segment could appear
  // at the parking position.
  if (Same(movementObj->transform.Position(), _farFromGameScenePosition)) return;
  GenerateNewObstacle();
  if (!_newObstacle) return;
  // The new segment is already in newParent here, so its predecessor can turn towards it before
  // the pieces start to drop.
  RotateNewObstacle();
  SpawnNewObstacle();
  // The countdown starts at placement, so a line crumbles in the order in which it was drawn.
  StartRoutine(ObstacleDestroy(_newObstacle));
}

void DragableItemsControl::LateUpdate() {
  if (!IsArmed()) {
    StartRoutine(StopParticle());
    return;
  }
  const Finger finger = ReadFinger();
  glm::vec3 hit;
  if (finger.present && FloorPoint(finger.screen, hit)) {
    if (finger.pressedThisFrame) StartRoutine(PlayParticle());
    // Every frame, not only at the physics steps: the marker stays under the finger.
    if (finger.held && cursor) cursor->transform.SetPosition(hit);
  }
  // Covers both a lifted finger and no finger at all, so the steps below also run on idle frames,
  // where they find an empty line and change nothing.
  if (finger.held) return;
  StartRoutine(StopParticle());
  // The ends must be turned before the hand-over, because the turning reads the children of
  // newParent and the next call empties it.
  RotateNewObstacleForFingerUp();
  AllObstacleTranslateToNewParent();
}

// The buzz and the marker come at once, the particles after kParticleDelay.
engine::Routine DragableItemsControl::PlayParticle() {
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::MediumImpact);
  if (cursor) cursor->SetActive(true);
  co_await engine::Wait(kParticleDelay);
  for (const auto& system : _particleSystems)
    if (system) system->Play();
}

engine::Routine DragableItemsControl::StopParticle() {
  const bool playing = std::any_of(_particleSystems.begin(), _particleSystems.end(),
                                   [](const auto& system) { return system && system->IsPlaying(); });
  // A missing carrier counts as parked, otherwise the idle test below could not succeed without
  // one.
  const bool parked = !movementObj || Same(movementObj->transform.Position(), _farFromGameScenePosition);
  // Idle already: called every frame while no line is drawn, it has nothing to do.
  if (!playing && parked && !(cursor && cursor->ActiveSelf())) co_return;
  if (cursor) cursor->SetActive(false);
  co_await engine::WaitFrames(1);
  for (const auto& system : _particleSystems)
    if (system) system->Stop();
  if (movementObj) movementObj->transform.SetPosition(_farFromGameScenePosition);
}

// Copies the template under the carrier, centres it there and then moves it into the current line.
// _newObstacle is emptied first, so after a failure FixedUpdate sees none and does not charge for
// it.
void DragableItemsControl::GenerateNewObstacle() {
  _newObstacle = {};
  if (!obstaclePrefab || !movementObj || !newParent) return;
  SceneObject* clone = engine::Instantiate(*obstaclePrefab, &movementObj->transform);
  if (!clone) return ReportTemplate(obstaclePrefab.Get(), "cannot be copied");
  clone->transform.SetLocalPosition(glm::vec3(0));
  clone->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  clone->transform.SetParent(&newParent->transform);
  if (newParent->transform.Child(0) == &clone->transform) clone->transform.SetLocalEulerAngles(kFirstSegmentEuler);
  // _obstacle stays as the point for the next spacing test, while _newObstacle is the result of
  // this step alone.
  _obstacle = clone;
  _newObstacle = clone;
}

// Turns a segment towards a point, then adds half a turn if its yaw is above 180, so the result
// lies between 0 and 180. A yaw of 270 becomes 450, which is 90; a yaw of 45 stays.
void DragableItemsControl::FaceAlongLine(engine::Transform& segment, glm::vec3 target) {
  segment.LookAt(target, {0, 1, 0});
  float yaw = std::fmod(segment.LocalEulerAngles().y, 360.0f);
  // fmod keeps the sign of its input, so -90 has to become 270 before the comparison.
  if (yaw < 0) yaw += 360;
  // The segments are symmetric: a line drawn either way keeps them all turned alike.
  if (yaw > 180) segment.SetLocalRotation(segment.LocalRotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
}

void DragableItemsControl::RotateNewObstacle() {
  if (!newParent) return;
  const engine::Transform& line = newParent->transform;
  // Each segment faces the next; the last has none and keeps its rotation for now. Writing i + 1 <
  // count, not i < count - 1, matters because the count is unsigned and would wrap at 0.
  for (std::size_t i = 0; i + 1 < line.ChildCount(); ++i) FaceAlongLine(*line.Child(i), line.Child(i + 1)->Position());
}

void DragableItemsControl::SpawnNewObstacle() {
  SceneObject* segment = _newObstacle.Get();
  if (!segment) return;
  for (std::size_t i = 1; i <= kPieceCount; ++i) {
    engine::Transform* piece = segment->transform.Child(i);
    if (!piece) continue;
    // The template's position and scale are the goals of the tweens, so they are read before the
    // piece is shrunk and lifted.
    const glm::vec3 landing = piece->LocalPosition();
    const glm::vec3 size = piece->LocalScale();
    piece->SetLocalScale(glm::vec3(0));
    piece->SetLocalPosition(kDropFrom);
    piece->GetSceneObject().SetActive(true);
    // The piece lands after 0.35 s but keeps growing until 0.5 s.
    engine::Tweens::LocalJump(*piece, landing, kDropPower, 1, kDropDuration);
    engine::Tweens::Scale(*piece, size, kGrowDuration);
  }
  // The new segment's own trigger volume: the template's stays off, out of play.
  if (const auto* control = segment->GetComponent<ObstacleControl>(); control && control->colliderObstacle)
    if (auto* collider = control->colliderObstacle->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  // Paid here, once the segment exists, so a failed copy costs nothing.
  ChangeEnergy(-kSegmentCost);
  VellTemplate::SoundManager::PlayEffect(sound.Get(), VellTemplate::SoundPriority::Player);
}

// Settles the two ends when the finger lifts. The last segment looks back at its predecessor,
// which FaceAlongLine makes equal to looking forward: yaws of 90 and 270 both end at 90. A line of
// one segment keeps its first rotation.
void DragableItemsControl::RotateNewObstacleForFingerUp() {
  if (newParent && newParent->transform.ChildCount() >= 2) {
    const engine::Transform& line = newParent->transform;
    const std::size_t last = line.ChildCount() - 1;
    FaceAlongLine(*line.Child(last), line.Child(last - 1)->Position());
    FaceAlongLine(*line.Child(0), line.Child(1)->Position());
  }
  if (movementObj) movementObj->transform.SetPosition(_farFromGameScenePosition);
}

void DragableItemsControl::AllObstacleTranslateToNewParent() {
  if (!newParent || !garbageParent) return;
  // A copy of the child list, because SetParent takes children out of newParent while the loop
  // runs.
  const std::vector<engine::Transform*> line = newParent->transform.Children();
  for (engine::Transform* segment : line) segment->SetParent(&garbageParent->transform);
}

// Takes the Ref by value so that it lives in the routine across the waits, and tests it after each
// one because the segment may be destroyed meanwhile. The segment is hidden and moved to
// deadParent, not destroyed.
engine::Routine DragableItemsControl::ObstacleDestroy(engine::Ref<SceneObject> destroyItem) {
  co_await engine::Wait(kLifetime);
  if (!destroyItem) co_return;
  Crumble(*destroyItem);
  co_await engine::Wait(kCrumbleDuration);
  if (!destroyItem) co_return;
  destroyItem->SetActive(false);
  co_await engine::Wait(kParkAfterHiding);
  if (destroyItem && deadParent) destroyItem->transform.SetParent(&deadParent->transform);
}

// The dust cloud covers the segment and shrinks away while the pieces sink and shrink under it.
void DragableItemsControl::Crumble(SceneObject& segment) {
  if (engine::Transform* effect = segment.transform.Child(kRemovalEffect)) {
    effect->GetSceneObject().SetActive(true);
    engine::Tweens::Scale(*effect, 0.0f, kCrumbleDuration);
  }
  for (std::size_t i = 1; i <= kPieceCount; ++i) {
    engine::Transform* piece = segment.transform.Child(i);
    if (!piece) continue;
    // Ends a drop or growth still running, which would otherwise work against the shrinking.
    engine::Tweens::Kill(*piece);
    engine::Tweens::Scale(*piece, 0.0f, kCrumbleDuration).SetEase(engine::Ease::InBack);
    // Sinks relative to the current height: a piece at 0 ends at -0.25.
    engine::Tweens::LocalMoveY(*piece, piece->LocalPosition().y - kCrumbleSink, kCrumbleDuration).SetEase(engine::Ease::InQuad);
  }
}

void DragableItemsControl::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, endPoint, newParent, garbageParent, deadParent, particlesParent, cursor, movementObj,
             floorLayerMask.bits, obstaclePrefab, _obstacle, _obstacleCollider, _particleSystems, _camera,
             _obstacleManager, sound, _obstacleControl);
  inspector.Field("armed", IsArmed());
  // Segments of the line under the finger, and of finished lines still standing.
  inspector.Field("drawing", newParent ? newParent->transform.ChildCount() : 0);
  inspector.Field("standing", garbageParent ? garbageParent->transform.ChildCount() : 0);
}

// These three can be called by name without arguments; other names go on to the base class.
bool DragableItemsControl::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(ChangePrefab, RotateNewObstacleForFingerUp, AllObstacleTranslateToNewParent)
         || Component::Invoke(method, args);
}
