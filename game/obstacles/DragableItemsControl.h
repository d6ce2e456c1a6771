#pragma once
// DragableItemsControl: draws a line of sandbags or razor wire along the finger. While one of
// the two is selected and energy is above 2, a carrier follows the finger on the floor; each
// time its end point is one obstacle length (`dist` of the template's ObstacleControl) from the
// last segment, a copy of the selected template is placed at the carrier, the segments of the
// line turn to face each other, the new one's four pieces drop in and grow, and 3 energy is
// charged. Lifting the finger finishes the line and hands it to the holder of standing segments
// (`garbageParent`); every segment crumbles away 10 s after it was placed.
//
// The finger is the pointer that went down on the play area: a press on a HUD button never
// draws. A template needs its removal effect (child 0), four pieces (children 1 to 4) and an
// ObstacleControl; one without is reported once, by name, and nothing of it is placed.
//
//   drag->obstaclePrefab = obstacles->sandBag;
//   drag->ChangePrefab();
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

class ObstacleControl;
class ObstacleManager;

class DragableItemsControl : public engine::Component {
 public:
  static constexpr float kSegmentCost = 3;
  static constexpr float kArmedAbove = 2;  // energy must be above this, not at it
  static constexpr float kLifetime = 10;
  static constexpr float kCrumbleDuration = 1;
  static constexpr float kParkAfterHiding = 1;
  static constexpr float kParticleDelay = 0.175f;
  static constexpr int kPieceCount = 4;
  static constexpr glm::vec3 kFarFromGameScene{-300, -500, -600};

  engine::Ref<engine::SceneObject> endPoint;
  engine::Ref<engine::SceneObject> newParent;
  engine::Ref<engine::SceneObject> garbageParent;
  engine::Ref<engine::SceneObject> deadParent;
  engine::Ref<engine::SceneObject> particlesParent;
  engine::Ref<engine::SceneObject> cursor;
  engine::Ref<engine::SceneObject> movementObj;
  engine::LayerMask floorLayerMask;
  engine::Ref<engine::SceneObject> obstaclePrefab;
  engine::Ref<engine::AudioSource> sound;

  // After a button set `obstaclePrefab`: the spacing and trigger of that template apply.
  void ChangePrefab();
  engine::Routine ObstacleDestroy(engine::Ref<engine::SceneObject> destroyItem);

  void GenerateNewObstacle();
  void RotateNewObstacle();
  void SpawnNewObstacle();
  void RotateNewObstacleForFingerUp();
  void AllObstacleTranslateToNewParent();
  engine::Routine PlayParticle();
  engine::Routine StopParticle();

  // Sandbag or razor wire selected and energy above 2.
  bool IsArmed() const;
  // The segment placed last; right after a template change, the template itself.
  engine::SceneObject* LastObstacle() const { return _obstacle.Get(); }

  // Turns `segment` to look at `target` (world up), then folds its yaw into [0°, 180°].
  static void FaceAlongLine(engine::Transform& segment, glm::vec3 target);
  // What keeps `candidate` from being a template; empty when it is one.
  static std::string TemplateProblem(const engine::SceneObject& candidate);

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // The floor point under the finger, if the finger's ray meets the floor.
  bool FloorPoint(glm::vec2 screen, glm::vec3& hit) const;
  void FollowFinger(glm::vec3 point);
  void ReportTemplate(const engine::SceneObject* candidate, const std::string& problem);
  void Crumble(engine::SceneObject& segment);
  float Energy() const;
  void ChangeEnergy(float amount) const;
  bool VibrationOn() const;

  engine::Ref<engine::SceneObject> _obstacle;
  engine::Ref<engine::SceneObject> _obstacleCollider;
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<ObstacleManager> _obstacleManager;
  engine::Ref<ObstacleControl> _obstacleControl;
  glm::vec3 _farFromGameScenePosition = kFarFromGameScene;
  // The newest segment, between its placing and its drop-in.
  engine::Ref<engine::SceneObject> _newObstacle;
  std::vector<engine::Ref<engine::SceneObject>> _reportedTemplates;
};
