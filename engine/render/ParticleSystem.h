#pragma once
// ParticleSystem: emits, moves and retires particles in scaled time (the ParticleSimulator
// steps it once a frame). A play cycle lasts `duration` seconds and repeats when looping;
// emission runs at `emissionRate` per second plus the bursts. With collisions on, each
// particle's move is a segment cast through the physics world; every hit calls
// OnParticleCollisionAt(hitObject, point) (by default OnParticleCollision(hitObject)) on
// this object's components, and the particle dies or bounces. Randomness comes from engine::Random, so a seeded run repeats exactly.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Billboard.h"
#include "engine/render/ParticleTypes.h"

namespace engine {

class Material;
class ParticleSimulator;
class PhysicsWorld;
class SceneObject;

class ParticleSystem : public Component, public BillboardSource {
 public:
  // One play cycle.
  float duration = 5;
  bool looping = true;
  bool playOnEnable = true;
  int maxParticles = 1000;
  // Only for show: its particles draw from the cosmetic generator (see Random), so playing it
  // or not leaves the game's random sequence where it was.
  bool cosmetic = false;
  ParticleSpace simulationSpace = ParticleSpace::Local;

  // Emission.
  float emissionRate = 10;  // particles per second of cycle time
  std::vector<ParticleBurst> bursts;

  // Each particle at birth.
  ParticleRange startLifetime{5, 5};
  ParticleRange startSpeed{5, 5};
  ParticleRange startSize{1, 1};
  ParticleColorRange startColor;

  // Where particles are born and which way they fly, in the object's frame. A cone opens
  // around the object's forward axis from a disc of `shapeRadius`; a sphere throws them
  // outwards from inside a ball of `shapeRadius`.
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25;  // degrees from the axis
  float shapeRadius = 0;

  // Over a particle's life.
  glm::vec3 gravity{0};  // world units per second squared, in world space
  ParticleOverLife<float> sizeOverLife{1, 1};          // factor on the start size
  ParticleOverLife<glm::vec4> colorOverLife{glm::vec4(1), glm::vec4(1)};  // factor on the start colour

  // Collisions.
  bool collisions = false;
  LayerMask collidesWith = LayerMask::Everything();
  bool collideWithTriggers = true;
  ParticleCollisionResponse collisionResponse = ParticleCollisionResponse::Kill;
  float bounciness = 0.5f;  // share of speed kept by a bounce

  // Drawing. With no material, a built-in one of the blend mode is used; with one, its
  // shader decides the blend.
  std::shared_ptr<Material> material;
  ParticleBlend blendMode = ParticleBlend::Alpha;

  ~ParticleSystem() override;

  // Starts a new play cycle at time 0 (its bursts at 0 fire again); live particles stay.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a one-shot cycle has ended and its last particle died.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && _emitting; }
  // Playing, or particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  float Time() const { return _time; }

  std::size_t ParticleCount() const { return _particles.size(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Appends the live particles in world space with their current size and colour.
  void CollectLive(std::vector<LiveParticle>& out) const;
  std::vector<LiveParticle> LiveParticles() const;
  ParticleBlend Blend() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(Inspector& inspector) const override;
  void CollectBillboards(BillboardBuilder& builder) const override;

 private:
  friend class ParticleSimulator;
  // The object's placement for this frame; scale does not apply to particles.
  struct Frame {
    glm::vec3 position;
    glm::quat rotation;
  };

  // One frame of `dt` scaled seconds; the objects that particles hit are appended to `hits`.
  void Simulate(float dt, PhysicsWorld* world, std::vector<ParticleHit>& hits);
  void MoveParticles(float dt, const Frame& frame, PhysicsWorld* world, std::vector<ParticleHit>& hits);
  bool Collide(Particle& p, glm::vec3 next, const Frame& frame, PhysicsWorld& world,
               std::vector<ParticleHit>& hits) const;
  void RunCycle(float dt);
  void FireBursts(float from, float to);
  void Spawn(int count);
  Frame CurrentFrame() const;
  glm::vec3 ToWorld(const Frame& f, glm::vec3 p) const;
  glm::vec3 ToWorldDirection(const Frame& f, glm::vec3 v) const;
  glm::vec3 FromWorld(const Frame& f, glm::vec3 p) const;
  glm::vec3 FromWorldDirection(const Frame& f, glm::vec3 v) const;
  float SafeDuration() const;
  // Tells the simulator that this system has something to do (it may have been resting).
  void Wake();

  std::vector<Particle> _particles;
  mutable std::vector<Billboard> _scratch;
  ParticleSimulator* _simulator = nullptr;
  std::uint64_t _walkOrder = 0;  // the simulator's walk order: when it was listed
  bool _awake = false;           // in the simulator's list of systems with something to do
  float _time = 0;
  float _rateCarry = 0;
  bool _playing = false;
  bool _emitting = false;
  bool _inRenderWorld = false;
};

}  // namespace engine
