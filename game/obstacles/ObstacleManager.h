#pragma once
// ObstacleManager: the player's obstacles. The four HUD buttons select one; with the ditch
// selected, a held press on marked ground digs the spot under the finger at its energy price
// (free while the level-1 tutorial exists); with sandbag or razor wire selected, the drag
// placement (`dragEvent`) draws that template along the finger. It also covers the buttons the
// player cannot afford and plays the energy warning. The freeze button sends the freeze activator
// across the field (ObstacleManagerFreeze.cpp); the enemies it touches freeze themselves.
//
//   if (ObstacleManager::Instance->obstacleType == ObstacleManager::ObstacleType::Ditch) ...
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
}
namespace VellTemplate {
class UIManager;
}
class Ditch;
class DragableItemsControl;
class Energy;
class TutorialManager;

class ObstacleManager : public engine::Component {
 public:
  enum class ObstacleType : std::int32_t { Ditch = 0, SandBag = 1, RazorWire = 2, Freeze = 3, Nothing = 4 };

  static constexpr int FreezeCost = 25;
  // A ditch costs this on every level but the first; the sandbag and razor-wire covers share it.
  static constexpr int DitchCost = 3;
  static constexpr float kDigRayLength = 100;
  static constexpr float kSweepDuration = 2;
  static constexpr float kFreezeSoundHold = 2.5f;  // full volume, then a fade to silence
  static constexpr float kFreezeSoundFade = 1.5f;

  static inline ObstacleManager* Instance = nullptr;
  float ditchRespawnDelay = 5;
  engine::Ref<Energy> energy;
  engine::Ref<TutorialManager> tutorialManager;
  engine::Ref<engine::SceneObject> sandBag, razorWire;
  engine::Ref<DragableItemsControl> dragEvent;
  engine::Ref<engine::AudioSource> ditchSound;
  ObstacleType obstacleType = ObstacleType::Nothing;
  float freezeDuration = 5;
  bool isFreezeActive = false;
  std::shared_ptr<engine::Material> enemyDefaultMaterial, enemyIceMaterial;
  engine::Ref<engine::SceneObject> freezeActivator, freezeActivatorStartPoint, freezeActivatorEndPoint;
  engine::Ref<engine::AudioSource> freezeAudioSource;
  engine::Event<> onFreezeActivated;
  engine::Ref<engine::SceneObject> ditchCover, sandbagCover, razorWireCover, freezeCover;

  void OnClick_ActivateDitch();
  void OnClick_ActivateSandBag();
  void OnClick_ActivateRazorWire();
  void OnClick_ActivateFreeze();
  void OnPressed();
  void OnReleased();
  void ActivateEnergyWarning();
  void ActivateObstacleTutorial();
  void HandleDigging();
  void ArrangeCovers();
  // The freeze: the sweep, the sound, and the frozen period until `freezeDuration` has passed.
  engine::Routine ActivateFreezeEnum();

  bool IsPressing() const { return _isPressing; }
  // A finger is on the field now, or touched it during this frame (a tap up in the same frame).
  bool IsTouching() const { return _isPressing || _pressedThisFrame; }
  // Where that finger is, in window pixels.
  glm::vec2 PointerPosition() const;
  // The energy there is now; none without an energy store.
  float EnergyAmount() const;
  // "Ditch" for ObstacleType::Ditch.
  static std::string_view TypeName(ObstacleType type);
  friend std::string_view NameOf(ObstacleType type) { return TypeName(type); }  // how scripts read the field

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void Select(std::size_t button);
  void SelectDrawn(ObstacleType type, const engine::Ref<engine::SceneObject>& obstacleTemplate, std::size_t button);
  // The ditch under the held pointer that the dig ray meets, if it may be dug now.
  Ditch* DitchUnderPointer() const;
  engine::Camera* Cam() const;
  static int Level();

  engine::Ref<engine::Camera> _cam;
  bool _isPressing = false;
  // A tap whose release comes in the same frame as its press still digs, where it was pressed.
  bool _pressedThisFrame = false;
  glm::vec2 _pressPosition{0};
  engine::Ref<VellTemplate::UIManager> _uiManager;
  engine::Tween _freezeSoundTween;
};
