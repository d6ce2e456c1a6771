// EnemyModels: stand-in models built from primitives (a capsule-like body, a head, limbs on
// pivots) in one colour scheme per kind, and procedural clips over their parts. Meshes, the
// shared material and the controllers are made once and shared by every copy.
#include "game/enemies/EnemyModels.h"

#include <map>
#include <string>
#include <tuple>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

// What tells one kind from another; the rig and the part names are the same for all. `bulk` widens
// the body and spreads the arms and legs, while head and limbs keep their size.
struct Look {
  glm::vec4 skin;
  glm::vec4 cloth;
  glm::vec4 legs;
  bool cubeHead = false;
  bool armsForward = false;  // the shambling reach of the dead
  float bulk = 1;            // body width
};

// Names are matched exactly, capitals included, and any other name falls through to the last look.
// The values follow the order of the fields in Look.
Look LookOf(std::string_view model) {
  if (model == "ZOMBIE") return {{0.55f, 0.72f, 0.45f, 1}, {0.32f, 0.38f, 0.52f, 1}, {0.28f, 0.24f, 0.2f, 1}, false, true, 1};
  if (model == "SOLDIER") return {{0.86f, 0.7f, 0.56f, 1}, {0.42f, 0.48f, 0.28f, 1}, {0.3f, 0.33f, 0.2f, 1}, false, false, 1.05f};
  if (model == "ROBOT") return {{0.7f, 0.73f, 0.78f, 1}, {0.45f, 0.48f, 0.55f, 1}, {0.3f, 0.32f, 0.36f, 1}, true, false, 1.1f};
  if (model == "DARTH VADER") return {{0.12f, 0.12f, 0.14f, 1}, {0.06f, 0.06f, 0.08f, 1}, {0.1f, 0.1f, 0.12f, 1}, false, false, 1.1f};
  if (model == "GIANT") return {{0.62f, 0.45f, 0.36f, 1}, {0.42f, 0.26f, 0.16f, 1}, {0.34f, 0.22f, 0.14f, 1}, false, false, 1.35f};
  return {{0.58f, 0.5f, 0.32f, 1}, {0.55f, 0.24f, 0.18f, 1}, {0.35f, 0.26f, 0.18f, 1}, false, false, 1};
}

enum class Shape { Body, Head, CubeHead, Limb };

// The colour is baked into the mesh, so it belongs to the key along with shape and bulk. Alpha is
// left out of the key, which works because every look uses alpha 1. The meshes are shared:
// recolouring one later would change every enemy that uses it.
std::shared_ptr<engine::Mesh> MeshOf(Shape shape, float bulk, glm::vec4 color) {
  static std::map<std::tuple<int, float, float, float, float>, std::shared_ptr<engine::Mesh>> cache;
  // A new key creates an empty entry, and the reference lets the switch below fill it in place.
  auto& mesh = cache[{static_cast<int>(shape), bulk, color.r, color.g, color.b}];
  if (mesh) return mesh;
  switch (shape) {
    case Shape::Body: mesh = engine::MeshPrimitives::Cylinder(0.34f * bulk, 0.9f, 12); break;
    case Shape::Head: mesh = engine::MeshPrimitives::Sphere(0.27f, 12, 8); break;
    case Shape::CubeHead: mesh = engine::MeshPrimitives::Cube({0.46f, 0.42f, 0.46f}); break;
    case Shape::Limb: mesh = engine::MeshPrimitives::Cube({0.2f, 0.78f, 0.2f}); break;
  }
  mesh->SetColor(color);
  return mesh;
}

std::shared_ptr<engine::Material> BodyMaterial() {
  static const std::shared_ptr<engine::Material> material = [] {
    auto m = engine::Material::Create(engine::ShaderKind::FadeToColor, glm::vec4(1), "Enemy");
    // The colour a body fades towards at death. The amount of fade is set through each enemy's own
    // property block, so one body can darken while others share this material.
    m->SetColor("_PassingColor", {0.15f, 0.12f, 0.1f, 1});
    return m;
  }();
  return material;
}

engine::SceneObject* Child(engine::Scene& scene, engine::Transform& parent, std::string name, glm::vec3 at) {
  engine::SceneObject* object = scene.CreateObject(std::move(name), &parent);
  object->transform.SetLocalPosition(at);
  return object;
}

engine::MeshRenderer* Draw(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh) {
  return object.AddComponent<engine::MeshRenderer>(std::move(mesh), BodyMaterial());
}

// A limb hangs from its pivot, which is the rig part the clips turn.
engine::SceneObject* Limb(engine::Scene& scene, engine::Transform& parent, const char* name, glm::vec3 pivot,
                          glm::vec4 color) {
  engine::SceneObject* joint = Child(scene, parent, name, pivot);
  // Hung below the joint, so that turning the joint swings the limb from its top end and not about
  // its middle.
  Draw(*Child(scene, joint->transform, "mesh", {0, -0.36f, 0}), MeshOf(Shape::Limb, 1, color));
  return joint;
}

using engine::AnimationClip;
using engine::Keyframe;

// Key times are shares of the clip's length, not seconds: 0.5 in a clip of 1.4 s is 0.7 s. Angles
// are in degrees; x swings a part forwards or back and z tilts it sideways.
Keyframe Turn(float t, float x, float z = 0) { return {.time = t, .euler = {x, 0, z}}; }
Keyframe Lift(float t, float y, float x = 0) { return {.time = t, .position = {0, y, 0}, .euler = {x, 0, 0}}; }

// Each arm swings against the leg on its own side. The first and last keys are equal, so the loop
// closes without a jump, and the body rises twice in a cycle, once for each step.
std::shared_ptr<AnimationClip> RunClip(bool boss) {
  auto clip = std::make_shared<AnimationClip>("run", boss ? 1.4f : 0.6f, true);
  const float swing = boss ? 22 : 35;
  clip->AddKeys("legL", {Turn(0, swing), Turn(0.5f, -swing), Turn(1, swing)}, engine::Interpolation::Smooth);
  clip->AddKeys("legR", {Turn(0, -swing), Turn(0.5f, swing), Turn(1, -swing)}, engine::Interpolation::Smooth);
  clip->AddKeys("armL", {Turn(0, -swing), Turn(0.5f, swing), Turn(1, -swing)}, engine::Interpolation::Smooth);
  clip->AddKeys("armR", {Turn(0, swing), Turn(0.5f, -swing), Turn(1, swing)}, engine::Interpolation::Smooth);
  clip->AddKeys("body", {Lift(0, 0, 6), Lift(0.25f, 0.06f, 6), Lift(0.5f, 0, 6), Lift(0.75f, 0.06f, 6), Lift(1, 0, 6)},
                engine::Interpolation::Smooth);
  if (boss) {
    // Each foot lands a quarter into its stride; the parameter is its side.
    clip->AddEvent(0.25f, "BossWalkEvent", -0.6f);
    // In a cycle of 1.4 s the steps fall at 0.35 s and 1.05 s. That leaves 0.7 s between them, so
    // at normal speed the walk hole of one foot has closed before the next foot opens it.
    clip->AddEvent(0.75f, "BossWalkEvent", 0.6f);
  }
  return clip;
}

// The clip loops, so one trigger keeps the enemy striking until another state is triggered, with
// one AttackEvent in each cycle.
std::shared_ptr<AnimationClip> AttackClip(const char* name, const char* arm, float length) {
  auto clip = std::make_shared<AnimationClip>(name, length, true);
  clip->AddKeys(arm, {Turn(0, 0), Turn(0.35f, -150), Turn(0.5f, -40), Turn(1, 0)});
  clip->AddKeys("body", {Lift(0, 0, 0), Lift(0.35f, 0, -10), Lift(0.5f, 0, 20), Lift(1, 0, 0)});
  // Raised by the key where the arm has come down: 0.8 s into a clip of 1.6 s, 0.5 s into one of 1
  // s. Moving the key means moving the event too.
  clip->AddEvent(0.5f, "AttackEvent");
  return clip;
}

std::shared_ptr<AnimationClip> LeapClip() {
  // The length equals kLeapDuration, the time of the jump that carries the body, so the pose ends
  // as the enemy lands.
  auto clip = std::make_shared<AnimationClip>("leap", 0.8f, false);
  clip->AddKeys("legL", {Turn(0, 0), Turn(0.5f, 70), Turn(1, 0)});
  clip->AddKeys("legR", {Turn(0, 0), Turn(0.5f, 70), Turn(1, 0)});
  clip->AddKeys("armL", {Turn(0, 0), Turn(0.5f, -160), Turn(1, 0)});
  clip->AddKeys("armR", {Turn(0, 0), Turn(0.5f, -160), Turn(1, 0)});
  // JumpEndEvent triggers the next state; without it the enemy would stay in the last pose of the
  // leap.
  clip->AddEvent(1, "JumpEndEvent");
  return clip;
}

// Has no event, because the jump started by FallIntoDitch takes the enemy to the pool when it
// completes. The arms reach their pose early and keep it.
std::shared_ptr<AnimationClip> FallClip() {
  auto clip = std::make_shared<AnimationClip>("fall", 0.8f, false);
  clip->AddKeys("armL", {Turn(0, 0), Turn(0.3f, -170, 20)});
  clip->AddKeys("armR", {Turn(0, 0), Turn(0.3f, -170, -20)});
  clip->AddKeys("body", {Lift(0, 0, 0), Lift(1, 0, -15)});
  return clip;
}

std::shared_ptr<AnimationClip> DieClip(bool boss) {
  auto clip = std::make_shared<AnimationClip>("die", boss ? 2.0f : 1.0f, false);
  clip->AddKeys("body", {Lift(0, 0, 0), Lift(0.5f, -0.5f, -80), Lift(1, -0.7f, -90)});
  clip->AddKeys("legL", {Turn(0, 0), Turn(0.5f, 40)});
  clip->AddKeys("legR", {Turn(0, 0), Turn(0.5f, 30)});
  if (boss) {
    // At 0.9 s of 2 s the boss's death takes the remaining enemies with it; its own way to the
    // pool starts only at 1.8 s.
    clip->AddEvent(0.45f, "GiantDeathEvent");
    clip->AddEvent(0.9f, "DeathEvent");
  } else {
    // Into the pool 0.9 s after the fatal hit: the 0.3 s pause and the 0.6 s shrink.
    clip->AddEvent(0, "DeathEvent");
  }
  return clip;
}

// For the boss the growl comes at 0.48 s and the end event at 2.28 s; for the others at 0.24 s and
// 1.14 s.
std::shared_ptr<AnimationClip> RoarClip(bool boss) {
  auto clip = std::make_shared<AnimationClip>("roar", boss ? 2.4f : 1.2f, false);
  clip->AddKeys("head", {Turn(0, 0), Turn(0.2f, -35), Turn(0.8f, -35), Turn(1, 0)});
  clip->AddKeys("armL", {Turn(0, 0), Turn(0.2f, -60, 40), Turn(0.8f, -60, 40), Turn(1, 0)});
  clip->AddKeys("armR", {Turn(0, 0), Turn(0.2f, -60, -40), Turn(0.8f, -60, -40), Turn(1, 0)});
  clip->AddKeys("body", {Lift(0, 0, 0), Lift(0.2f, 0, -12), Lift(0.8f, 0, -12), Lift(1, 0, 0)});
  clip->AddEvent(0.2f, "RoarEvent");
  // Must come before the clip is left at 1.0, since RoarEndEvent is what restores the speed and
  // clears _isRoaring.
  clip->AddEvent(0.95f, "RoarEndEvent");
  return clip;
}

std::shared_ptr<const engine::AnimatorController> MakeController(bool boss) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->AddState("run", RunClip(boss))
      .AddState("attack-0", AttackClip("attack-0", "armR", boss ? 1.6f : 1.0f))
      .AddState("attack-1", AttackClip("attack-1", "armL", boss ? 1.6f : 1.1f))
      .AddState("leap", LeapClip())
      .AddState("fall", FallClip())
      .AddState("die", DieClip(boss))
      .AddState("roar", RoarClip(boss));
  // Each state's name is also its trigger's name, so any state can be entered from any other and a
  // new clip must be added to both lists.
  for (const char* state : {"run", "attack-0", "attack-1", "leap", "fall", "die", "roar"})
    c->AddTransitionFromAny(state, {.trigger = state, .blend = 0.1f});
  // The roar alone returns to running by itself. Attacks loop, a leap goes on through
  // JumpEndEvent, and fall and die end with the enemy leaving for the pool.
  c->AddTransition("roar", "run", {.exitTime = 1.0f, .blend = 0.15f});
  return c;
}

}  // namespace

// The clips find the parts by name, so a renamed part would no longer move. Head and arms hang
// from the body and follow its bob and fall; the legs hang from the root and do not.
EnemyModel EnemyModels::Build(std::string_view model, engine::Scene& scene, engine::Transform& root) {
  const Look look = LookOf(model);
  EnemyModel built;
  const float hip = 0.8f;
  Limb(scene, root, "legL", {-0.17f * look.bulk, hip, 0}, look.legs);
  Limb(scene, root, "legR", {0.17f * look.bulk, hip, 0}, look.legs);
  engine::SceneObject* body = Child(scene, root, "body", {0, 1.25f, 0});
  built.body = Draw(*body, MeshOf(Shape::Body, look.bulk, look.cloth));
  engine::SceneObject* head = Child(scene, body->transform, "head", {0, 0.68f, 0});
  Draw(*head, MeshOf(look.cubeHead ? Shape::CubeHead : Shape::Head, 1, look.skin));
  // Moves out with the body: bulk 1 gives 0.46 and bulk 1.35 gives 0.586. The added 0.1 is half a
  // limb's width, which keeps the arm outside the body.
  const float shoulder = 0.36f * look.bulk + 0.1f;
  for (engine::SceneObject* arm : {Limb(scene, body->transform, "armL", {-shoulder, 0.36f, 0}, look.skin),
                                   Limb(scene, body->transform, "armR", {shoulder, 0.36f, 0}, look.skin)})
    if (look.armsForward) arm->transform.SetLocalEulerAngles({-75, 0, 0});
  // Children of the body and the head, so both points follow the animation. The body's point comes
  // first in the list.
  built.bulletPoints.push_back(Child(scene, body->transform, "bulletPoint0", {0, 0.1f, 0.3f}));
  built.bulletPoints.push_back(Child(scene, head->transform, "bulletPoint1", {0, 0, 0.2f}));
  return built;
}

// Both controllers are made once, on the first call that reaches them, and are handed out as const
// because all enemies of a family share them.
std::shared_ptr<const engine::AnimatorController> EnemyModels::Controller(bool boss) {
  static const auto regular = MakeController(false);
  static const auto giant = MakeController(true);
  return boss ? giant : regular;
}

engine::ParticleSystem* EnemyModels::Effect(std::string_view name, engine::Scene& scene, engine::Transform& parent,
                                            glm::vec4 color, bool startActive) {
  engine::SceneObject* object = Child(scene, parent, std::string(name), {0, 1, 0});
  auto* effect = object->AddComponent<engine::ParticleSystem>();
  effect->playOnEnable = false;
  effect->looping = false;
  effect->duration = 0.6f;
  // No steady stream: the single burst of 24, within the cap of 32, is the whole effect.
  effect->emissionRate = 0;
  effect->bursts = {{0, 24}};
  effect->maxParticles = 32;
  effect->startLifetime = {0.4f, 0.8f};
  effect->startSpeed = {1.5f, 3.5f};
  effect->startSize = {0.15f, 0.35f};
  effect->startColor = engine::ParticleColorRange::Constant(color);
  effect->shape = engine::ParticleShape::Sphere;
  effect->shapeRadius = 0.3f;
  effect->gravity = {0, -6, 0};
  // Particles already thrown stay where they are in the world when the enemy moves on or shrinks.
  effect->simulationSpace = engine::ParticleSpace::World;
  effect->colorOverLife = {glm::vec4(1), glm::vec4(1, 1, 1, 0)};
  // Switching the object on does not start the effect, as playOnEnable is false; the caller must
  // also call Play.
  object->SetActive(startActive);
  return effect;
}

std::shared_ptr<const engine::AudioClip> EnemyModels::Sound(std::string_view) { return nullptr; }
