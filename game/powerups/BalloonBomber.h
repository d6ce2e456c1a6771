#pragma once
// BalloonBomber: a balloon that carries a bomb down from the sky onto its spot on the field,
// marked on the ground by a target ring; on arrival the bomb explodes (tag "Rocket": the blast
// throws the enemies in it while it lasts) and the balloon dissolves. It costs nothing: its HUD
// button offers one drop per level and is put away once pressed.
//
//   balloon->OnClick_ActivateBalloonBomber();   // the HUD button
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"

class BalloonBomber : public engine::Component {
 public:
  static constexpr float kMarkerGrowDuration = 0.6f;
  static constexpr float kStartHeight = 15;
  static constexpr float kDropHeight = 1.7f;
  static constexpr float kDescentDuration = 1.6f;
  static constexpr float kDescentVolume = 0.8f;
  static constexpr float kBombShrinkDuration = 0.6f;
  static constexpr float kDissolveDuration = 0.6f;
  static constexpr float kHideDelay = 4;
  static constexpr const char* kDissolveAmount = "_DissolveAmount";

  engine::Ref<engine::SceneObject> projection;
  engine::Ref<engine::SceneObject> bomb;
  engine::Ref<engine::ParticleSystem> explosion;
  engine::Ref<engine::MeshRenderer> balloonMeshRenderer;
  engine::Ref<engine::Collider> col;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::AudioSource> explosionSound;  // optional: played with the blast while sound is on
  engine::Ref<engine::SceneObject> button;          // the HUD button that offers the drop

  void Activate();
  void Explode();
  engine::Routine Deactivate();
  // The one free drop of the level; later presses do nothing.
  void OnClick_ActivateBalloonBomber();

  bool IsOffered() const { return !_dropped; }
  float DissolveAmount() const;

  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void SetDissolve(float amount);
  void SetExplosionCollider(bool enabled);
  void StartDescentSound();
  void PutButtonAway();

  engine::Tween _soundTween;
  bool _dropped = false;
};
