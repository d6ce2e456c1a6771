#pragma once
// Missile: one missile of the launcher's rack. It leaves the rack, flies a high arc to its
// target point (nose along its flight, smoke trail behind), explodes there (tag "Rocket": the
// blast throws enemies for 0.3 s) and is back in the rack, hidden, 2 s later. The rack's last
// missile brings the launcher home.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

class Missile : public engine::Component {
 public:
  static constexpr float kArcHeight = 6;
  static constexpr float kFlightDuration = 1.2f;
  static constexpr float kLandingSpread = 1;  // to either side along x
  static constexpr float kBlastLive = 0.3f;
  static constexpr float kBlastHeight = 0.1f;
  static constexpr float kBackInRack = 2;

  engine::Ref<engine::ParticleSystem> explosion;
  engine::Ref<engine::TrailRenderer> trail;
  engine::Ref<engine::AudioSource> explosionSound;  // optional: played with the blast while sound is on

  void Activate(const engine::Transform& destination);
  void OnTravelling();
  void Explode();
  engine::Routine ActivateExplosionCollider();
  engine::Routine Deactivate();

  bool IsLastMissile() const { return _isLastMissile; }
  // Where the last flight was aimed (the target point moved by the random spread).
  glm::vec3 Target() const { return _target; }

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  engine::Ref<engine::SceneObject> _parent;
  glm::vec3 _startPos{0};
  bool _isLastMissile = false;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  glm::vec3 _previousPos{0};
  engine::Ref<engine::Collider> _explosionCollider;
  glm::vec3 _target{0};
};
