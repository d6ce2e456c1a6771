/*
 * Simulates one particle emitter and hands its particles over for drawing. While the system is
 * awake, ParticleSimulator calls Simulate, which moves the existing particles first and then runs
 * the emission cycle, so a new particle stays at its birth point until the next step. Bursts, the
 * steady rate and Emit all add particles through Spawn, which enforces the cap and wakes the
 * system. Particles are stored in world space or relative to the object, depending on
 * simulationSpace, and the Frame helpers convert between the two for casts and drawing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Accessibility.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSimulator.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

constexpr float kMinDuration = 0.01f;
// Keeps age / lifetime in CollectLive from dividing by zero.
constexpr float kMinLifetime = 1e-3f;
// A bounced particle starts this far off the surface, so its next cast does not begin inside.
constexpr float kBounceLift = 1e-3f;

// Equal ends draw no random number, so turning a constant into a range shifts every later draw
// from the same stream. Ends given in the wrong order are accepted.
float Pick(ParticleRange r) {
  if (r.min == r.max) return r.min;
  return Random::Range(std::min(r.min, r.max), std::max(r.min, r.max));
}

glm::vec4 Pick(const ParticleColorRange& r) {
  if (r.a == r.b) return r.a;
  // One draw blends all four channels together, so the result lies on the straight line between
  // the two colours.
  return glm::mix(r.a, r.b, Random::Value());
}

const Material& DefaultMaterial(ParticleBlend blend) {
  static const Material alpha(ShaderKind::Particle, glm::vec4(1), "Default-Particle");
  static const Material additive(ShaderKind::ParticleAdditive, glm::vec4(1), "Default-Particle-Additive");
  return blend == ParticleBlend::Additive ? additive : alpha;
}

}  // namespace

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
  _simulator = &Engine::Current().Service<ParticleSimulator>();
  // Add also wakes a system that already has particles, for instance from an Emit before this
  // point, when Wake had no simulator to tell.
  _simulator->Add(*this);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
  else if (IsAlive()) Wake();  // left out of the walk while it was disabled
  if (RenderWorld* world = RenderWorld::Current()) {
    world->Add(static_cast<BillboardSource&>(*this));
    _inRenderWorld = true;
  }
}

void ParticleSystem::OnDisable() {
  if (!_inRenderWorld) return;
  if (RenderWorld* world = RenderWorld::Current()) world->Remove(static_cast<BillboardSource&>(*this));
  _inRenderWorld = false;
}

void ParticleSystem::OnDestroy() {
  if (_simulator) _simulator->Remove(*this);
  _simulator = nullptr;
}

// Restarts the cycle from time 0 but keeps particles that are still alive. A bad duration is only
// reported here: the field keeps its value and SafeDuration replaces it at each use.
void ParticleSystem::Play() {
  if (!(std::isfinite(duration) && duration >= kMinDuration))
    Log::Warning("ParticleSystem on \"{}\": duration {} must be at least {} s; using {} s", GetSceneObject().Name(),
                 duration, kMinDuration, kMinDuration);
  _playing = true;
  _emitting = true;
  _time = 0;
  _rateCarry = 0;
  Wake();
}

// Without clear, the particles already out live on to the end of their lifetimes, and the
// simulator keeps stepping the system until they are gone.
void ParticleSystem::Stop(bool clear) {
  _playing = false;
  _emitting = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

// Works whether or not the system is playing; a count of zero or less does nothing.
void ParticleSystem::Emit(int count) { Spawn(count); }

float ParticleSystem::SafeDuration() const {
  if (std::isfinite(duration) && duration >= kMinDuration) return duration;
  return kMinDuration;
}

void ParticleSystem::Simulate(float dt, PhysicsWorld* world, std::vector<ParticleHit>& hits) {
  if (!(dt > 0)) return;
  // An idle system (most of a horde's effects) does not ask its transform where it is, nor does
  // one whose particles live in world space: their moves and casts never use the frame.
  if (!_particles.empty()) {
    const bool inWorld = simulationSpace == ParticleSpace::World;
    const Frame frame = inWorld ? Frame{glm::vec3(0), glm::quat(1, 0, 0, 0)} : CurrentFrame();
    MoveParticles(dt, frame, collisions ? world : nullptr, hits);
  }
  if (IsEmitting()) RunCycle(dt);
  // A one-shot system counts as playing until its last particle has died, not just until emission
  // ends. The test follows RunCycle so that particles spawned at the end of the cycle are seen.
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::RunCycle(float dt) {
  const float length = SafeDuration();
  float remaining = dt;
  // A frame may span several short cycles; the guard only bounds absurd settings.
  for (int guard = 0; remaining > 0 && guard < 10000; ++guard) {
    // Each pass covers the part of the step that fits in the current cycle. With a length of 1 s,
    // _time at 0.9 and a step of 0.3, the first pass covers 0.9 to 1.0 and the second 0 to 0.2.
    const float end = std::min(_time + remaining, length);
    FireBursts(_time, end);
    const float rate = std::isnan(emissionRate) ? 0.0f : std::max(emissionRate, 0.0f);
    if (end > _time) _rateCarry += rate * (end - _time);
    // More than the cap is never due; capped, the count also fits the int it is cast to.
    const double capped = std::min<double>(_rateCarry, std::max(maxParticles, 0));
    const int due = static_cast<int>(capped);
    // The fraction is carried over so that low rates still emit: at 10 per second and steps of
    // 0.016 s the carry grows by 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
    // Anything above the cap is dropped, not saved up.
    _rateCarry = static_cast<float>(capped - due);
    Spawn(due);
    remaining -= end - _time;
    _time = end;
    if (_time < length) break;
    // A one-shot cycle ends here and the rest of the step goes unused.
    if (!looping) {
      _emitting = false;
      break;
    }
    _time = 0;
  }
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    const float at = std::max(burst.time, 0.0f);
    // The start is included and the end is not, so a burst on the border between two steps fires
    // once, in the later one. For the same reason a burst timed at or past the cycle's length
    // never fires.
    if (at >= from && at < to) Spawn(burst.count);
  }
}

void ParticleSystem::Spawn(int count) {
  const int room = std::max(maxParticles, 0) - static_cast<int>(_particles.size());
  count = std::min(count, room);
  if (count <= 0) return;
  std::optional<Random::CosmeticScope> cosmeticDraws;
  // The scope lives until Spawn returns, so it covers every draw in the loop.
  if (cosmetic) cosmeticDraws.emplace();
  const Frame frame = CurrentFrame();
  const float cone = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f));
  const float radius = std::max(shapeRadius, 0.0f);
  // Reduced motion shows half of a look-only burst. Every particle still draws its random
  // numbers, so the run stays the same with the setting on or off; particles that collide are
  // part of the game (a meteor's hit) and all stay.
  const bool thin = Accessibility::ReducedMotion() && !collisions;
  for (int i = 0; i < count; ++i) {
    // The order of the draws below is part of the result: moving, adding or skipping one changes
    // every particle after it for the same random stream.
    Particle p;
    p.lifetime = std::max(Pick(startLifetime), kMinLifetime);
    const float speed = Pick(startSpeed);
    p.startSize = std::max(Pick(startSize), 0.0f);
    p.startColor = Pick(startColor);
    glm::vec3 direction, offset;
    const float phi = Random::Range(0.0f, glm::two_pi<float>());
    if (shape == ParticleShape::Cone) {
      // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone instead
      // of crowding them round its +z axis. With a coneAngle of 60 degrees a draw of 0.5 gives a
      // cosine of 0.75, about 41 degrees off the axis.
      const float cosTheta = 1 - Random::Value() * (1 - std::cos(cone));
      const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
      direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
      // The square root evens out the density over the disc: a quarter of the particles fall
      // within half the radius.
      const float r = radius * std::sqrt(Random::Value());
      const float psi = Random::Range(0.0f, glm::two_pi<float>());
      offset = {r * std::cos(psi), r * std::sin(psi), 0};
    } else {
      const float z = Random::Range(-1.0f, 1.0f);
      const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
      direction = {ring * std::cos(phi), ring * std::sin(phi), z};
      // The cube root does the same for the volume of a ball: a draw of 0.125 lands at half the
      // radius.
      offset = direction * (radius * std::cbrt(Random::Value()));
    }
    // World-space particles take the object's pose once, here, and no longer follow it. Only
    // position and rotation count; the object's scale is not applied.
    p.position = simulationSpace == ParticleSpace::World ? frame.position + frame.rotation * offset : offset;
    p.velocity = direction * speed;
    if (simulationSpace == ParticleSpace::World) p.velocity = frame.rotation * p.velocity;
    // Skipping comes after all the draws, and index 0 always stays: a count of 5 keeps 3, and a
    // count of 1 keeps its particle.
    if (thin && i % 2 == 1) continue;
    _particles.push_back(p);
  }
  if (!_particles.empty()) Wake();
}

void ParticleSystem::Wake() {
  if (_simulator && !_awake) _simulator->Wake(*this);
}

void ParticleSystem::MoveParticles(float dt, const Frame& frame, PhysicsWorld* world,
                                   std::vector<ParticleHit>& hits) {
  // Gravity is given in world space, so for local particles it is turned into the object's frame,
  // once per step.
  const glm::vec3 pull = simulationSpace == ParticleSpace::World ? gravity : FromWorldDirection(frame, gravity);
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    bool dies = p.age >= p.lifetime;
    if (!dies) {
      // Velocity changes before position, so the move already includes this step's gravity: from
      // rest, a pull of -10 over 0.1 s gives a speed of -1 and a move of -0.1.
      p.velocity += pull * dt;
      const glm::vec3 next = p.position + p.velocity * dt;
      // After a hit the planned move is dropped. A bounce has already set the new position in
      // Collide, and the rest of the step's travel is not made up.
      if (world && Collide(p, next, frame, *world, hits)) {
        dies = collisionResponse == ParticleCollisionResponse::Kill;
      } else {
        p.position = next;
      }
    }
    // The index stays put after a removal, so the particle swapped into this slot still gets its
    // own step.
    if (dies) {
      p = _particles.back();  // order does not matter; swap-removal keeps it deterministic
      _particles.pop_back();
    } else {
      ++i;
    }
  }
}

bool ParticleSystem::Collide(Particle& p, glm::vec3 next, const Frame& frame, PhysicsWorld& world,
                             std::vector<ParticleHit>& hits) const {
  const glm::vec3 from = ToWorld(frame, p.position);
  const glm::vec3 to = ToWorld(frame, next);
  const glm::vec3 step = to - from;
  const float length = glm::length(step);
  // Such a short step is not cast; the particle simply moves.
  if (length < 1e-6f) return false;
  PhysicsWorld::QueryOptions options;
  options.hitTriggers = collideWithTriggers;
  options.syncFirst = false;  // the simulator synced once for the whole frame
  const auto hit = world.Raycast(Ray{from, step}, length, collidesWith, options);
  if (!hit) return false;
  // Hits are only recorded here. ParticleSimulator calls the components once all systems have
  // moved, since a callback may change the particle list being walked.
  hits.push_back({&hit->collider->GetSceneObject(), hit->point});
  if (collisionResponse == ParticleCollisionResponse::Bounce) {
    // The hit normal is in world space, so the velocity is reflected there and then converted
    // back. Bounciness scales the whole velocity, not just the part along the normal: (3, -4, 0)
    // on a level floor at 0.5 becomes (1.5, 2, 0).
    const glm::vec3 velocity = glm::reflect(ToWorldDirection(frame, p.velocity), hit->normal) * bounciness;
    p.velocity = FromWorldDirection(frame, velocity);
    p.position = FromWorld(frame, hit->point + hit->normal * kBounceLift);
  }
  return true;
}

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
  return {GetTransform().Position(), GetTransform().Rotation()};
}

// In world space these four helpers return their input untouched, which is why Simulate can pass
// an identity frame.
glm::vec3 ParticleSystem::ToWorld(const Frame& f, glm::vec3 p) const {
  return simulationSpace == ParticleSpace::World ? p : f.position + f.rotation * p;
}

glm::vec3 ParticleSystem::ToWorldDirection(const Frame& f, glm::vec3 v) const {
  return simulationSpace == ParticleSpace::World ? v : f.rotation * v;
}

glm::vec3 ParticleSystem::FromWorld(const Frame& f, glm::vec3 p) const {
  return simulationSpace == ParticleSpace::World ? p : glm::inverse(f.rotation) * (p - f.position);
}

glm::vec3 ParticleSystem::FromWorldDirection(const Frame& f, glm::vec3 v) const {
  return simulationSpace == ParticleSpace::World ? v : glm::inverse(f.rotation) * v;
}

void ParticleSystem::CollectLive(std::vector<LiveParticle>& out) const {
  // The pose is read at the time of the call, so local particles follow the object even between
  // steps.
  const Frame frame = CurrentFrame();
  out.reserve(out.size() + _particles.size());
  for (const Particle& p : _particles) {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    out.push_back({ToWorld(frame, p.position), p.startSize * sizeOverLife.At(life),
                   p.startColor * colorOverLife.At(life), p.age, p.lifetime});
  }
}

std::vector<LiveParticle> ParticleSystem::LiveParticles() const {
  std::vector<LiveParticle> out;
  CollectLive(out);
  return out;
}

// A material overrides blendMode, and any shader other than ParticleAdditive counts as alpha.
ParticleBlend ParticleSystem::Blend() const {
  if (!material) return blendMode;
  return material->shader == ShaderKind::ParticleAdditive ? ParticleBlend::Additive : ParticleBlend::Alpha;
}

void ParticleSystem::CollectBillboards(BillboardBuilder& builder) const {
  if (_particles.empty()) return;
  std::vector<LiveParticle> live;
  CollectLive(live);
  // The scratch list is a member that keeps its memory between calls, so two threads must not
  // collect from the same system at once.
  _scratch.clear();
  for (const LiveParticle& p : live) _scratch.push_back({p.position, glm::vec2(p.size), 0, p.color});
  builder.AddParticles(material ? *material : DefaultMaterial(blendMode), _scratch);
}

void ParticleSystem::Inspect(Inspector& inspector) const {
  inspector.Field("isPlaying", _playing).Field("isEmitting", IsEmitting()).Field("particleCount", _particles);
}

}  // namespace engine
