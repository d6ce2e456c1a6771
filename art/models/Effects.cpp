/*
 * Keeps the particle effects as a table from name to recipe and applies them to particle systems.
 * Configure writes a recipe's settings into a system the caller already has. Create makes an
 * object, and Dress gives it a system, the recipe's turn and its layers, calling Create again for
 * each layer. Within a recipe OneShot or Looping has to come first, because they overwrite the
 * duration, rate and bursts that later lines adjust. SmokeTrail stands apart from the table and
 * sets up a trail renderer.
 */
#include "art/models/Effects.h"

#include <functional>
#include <map>

#include "art/Palette.h"
#include "art/models/Materials.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace art {
namespace {

using engine::ParticleBurst;
using engine::ParticleShape;
using engine::ParticleSystem;
using glm::vec3;
using glm::vec4;
namespace P = Palette;

// Drops the alpha passed in and keeps the colour, so Fade(vec4(1, 0.6f, 0.4f, 1)) ends transparent
// while shifting towards orange.
vec4 Fade(vec4 c) { return {c.r, c.g, c.b, 0}; }

// The whole count goes out at time 0 and the steady rate is zero. Assigning bursts replaces the
// list, so extra bursts must be pushed after this call. With playWhenShown false the system does
// not play on enable and has to be started by other code.
void OneShot(ParticleSystem& s, float duration, int burst, bool playWhenShown = true) {
  s.duration = duration;
  s.looping = false;
  s.playOnEnable = playWhenShown;
  s.emissionRate = 0;
  s.bursts = {ParticleBurst{0, burst}};
}

// Clears the bursts so that only the steady rate emits. The duration of 1 is a default that a
// recipe may replace afterwards, as meteorRain does.
void Looping(ParticleSystem& s, float rate, bool playWhenShown = true) {
  s.duration = 1;
  s.looping = true;
  s.playOnEnable = playWhenShown;
  s.emissionRate = rate;
  s.bursts.clear();
}

void Ball(ParticleSystem& s, float radius) {
  s.shape = ParticleShape::Sphere;
  s.shapeRadius = radius;
}

void Cone(ParticleSystem& s, float angle, float radius) {
  s.shape = ParticleShape::Cone;
  s.coneAngle = angle;
  s.shapeRadius = radius;
}

// One flag picks both the material and the blend mode, so the two cannot disagree. The colours a
// and b are the two ends of the start colour range.
void Look(ParticleSystem& s, const char* texture, bool additive, vec4 a, vec4 b) {
  s.material = Materials::Particle(texture, additive);
  s.blendMode = additive ? engine::ParticleBlend::Additive : engine::ParticleBlend::Alpha;
  s.startColor = {a, b};
}

// The turn and the layers belong to the object, not to the particle system, so they take effect
// through Dress and not through Configure.
struct Recipe {
  vec3 euler;  // the object's turn, so that a cone points the right way
  std::function<void(ParticleSystem&)> set;
  std::vector<const char*> layers{};  // effects shown with it, as children: a blast's fireball
};

// Turning -90 degrees about x brings local +z round to +y, which makes a cone spray upwards. kFree
// suits the Ball shapes, which need no aim.
const vec3 kUp{-90, 0, 0};
const vec3 kFree{0, 0, 0};

// Built on first use and then kept. std::less<> lets a string_view be looked up without making a
// string. A layer is an ordinary entry here, so it can also be created by its own name.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = {
      {"muzzleFlash", {kFree, [](ParticleSystem& s) {
         // Does not play on enable, so showing the object gives no flash by itself; hit,
         // bloodBurst and fireTrail work the same way.
         OneShot(s, 0.15f, 9, false);
         Cone(s, 16, 0.02f);
         s.startLifetime = {0.05f, 0.1f};
         s.startSpeed = {2, 5};
         s.startSize = {0.18f, 0.38f};
         s.sizeOverLife = {1, 0.35f};
         Look(s, "fx.spark", true, P::kFireHot, P::kFire);
         s.colorOverLife = {vec4(1), vec4(1, 0.8f, 0.6f, 0)};
       }}},
      {"hit", {kFree, [](ParticleSystem& s) {
         OneShot(s, 0.3f, 16, false);
         Ball(s, 0.05f);
         s.startLifetime = {0.12f, 0.28f};
         s.startSpeed = {2, 5};
         s.startSize = {0.16f, 0.32f};
         // A negative y pulls the sparks down. The smoke and flame recipes mostly use a positive y
         // instead, so that their particles drift up.
         s.gravity = {0, -6, 0};
         s.sizeOverLife = {1, 0.2f};
         Look(s, "fx.spark", true, P::kFireHot, P::kWhite);
         s.colorOverLife = {vec4(1), vec4(1, 1, 1, 0)};
       }}},
      {"bloodBurst", {kFree, [](ParticleSystem& s) {
         OneShot(s, 0.6f, 16, false);
         Ball(s, 0.08f);
         s.startLifetime = {0.3f, 0.55f};
         s.startSpeed = {1.5f, 4};
         s.startSize = {0.1f, 0.22f};
         s.gravity = {0, -9, 0};
         s.sizeOverLife = {1, 0.5f};
         Look(s, "fx.drop", false, P::kBlood, P::Shade(P::kBlood, 0.7f));
         s.colorOverLife = {vec4(1), vec4(1, 1, 1, 0)};
       }}},
      {"deathPuff", {kFree, [](ParticleSystem& s) {
         OneShot(s, 1, 14);
         Ball(s, 0.35f);
         s.startLifetime = {0.6f, 1.0f};
         s.startSpeed = {0.5f, 1.5f};
         s.startSize = {0.5f, 0.9f};
         s.gravity = {0, 0.8f, 0};
         s.sizeOverLife = {1, 1.8f};
         Look(s, "fx.smoke", false, P::kDust, P::Mix(P::kDust, P::kWhite, 0.4f));
         s.colorOverLife = {vec4(1), Fade(vec4(1))};
       }}},
      {"freezeStart", {kFree, [](ParticleSystem& s) {
         OneShot(s, 0.8f, 24);
         // Puts back a rate after OneShot set it to zero: 24 shards at once, then about 14 more
         // over the 0.8 seconds (18 * 0.8). Placed before OneShot, it would be lost.
         s.emissionRate = 18;
         Ball(s, 0.5f);
         s.startLifetime = {0.4f, 0.9f};
         s.startSpeed = {0.5f, 2};
         s.startSize = {0.15f, 0.35f};
         s.gravity = {0, 0.5f, 0};
         Look(s, "fx.shard", false, P::kWhite, P::kIce);
         s.colorOverLife = {vec4(1), Fade(vec4(1))};
       }}},
      // The body bursts into shards, with a white flash (the crack) and a puff of frost under them.
      {"iceShatter", {kFree, [](ParticleSystem& s) {
         // Its two layers start along with it as children. At 8 units a second straight up against
         // a pull of 12, a shard turns after about 0.67 seconds, so the longest-lived ones are
         // seen falling.
         OneShot(s, 1, 56);
         Ball(s, 0.5f);
         s.startLifetime = {0.55f, 1.1f};
         s.startSpeed = {3.5f, 8};
         s.startSize = {0.2f, 0.5f};
         s.gravity = {0, -12, 0};
         s.sizeOverLife = {1, 0.6f};
         Look(s, "fx.shard", false, P::kWhite, P::kIceDeep);
         s.colorOverLife = {vec4(1), vec4(1, 1, 1, 0.2f)};
       }, {"iceFlash", "iceFrost"}}},
      {"iceFlash", {kFree, [](ParticleSystem& s) {
         OneShot(s, 0.3f, 10);
         Ball(s, 0.3f);
         s.startLifetime = {0.12f, 0.25f};
         s.startSpeed = {0.5f, 2};
         s.startSize = {1.0f, 1.8f};
         // The flash swells as it fades, from 0.6 to 1.4 of its size, while the sparks of hit
         // shrink.
         s.sizeOverLife = {0.6f, 1.4f};
         Look(s, "fx.spark", true, P::kWhite, P::kIce);
         s.colorOverLife = {vec4(1), Fade(vec4(1))};
       }}},
      {"iceFrost", {kFree, [](ParticleSystem& s) {
         OneShot(s, 1, 12);
         Ball(s, 0.6f);
         s.startLifetime = {0.5f, 0.9f};
         s.startSpeed = {0.4f, 1.4f};
         s.startSize = {0.6f, 1.1f};
         s.gravity = {0, 0.4f, 0};
         s.sizeOverLife = {1, 1.7f};
         Look(s, "fx.smoke", false, P::kWhite, P::kIce);
         s.colorOverLife = {vec4(1, 1, 1, 0.85f), Fade(vec4(1))};
       }}},
      {"waterSplash", {kUp, [](ParticleSystem& s) {
         // The cone is narrow, so the water goes up more than out. A drop leaving straight up at 7
         // against a pull of 14 peaks after 0.5 seconds at 1.75 units.
         OneShot(s, 0.9f, 30);
         Cone(s, 28, 0.35f);
         s.startLifetime = {0.5f, 0.9f};
         s.startSpeed = {3.5f, 7};
         s.startSize = {0.12f, 0.3f};
         s.gravity = {0, -14, 0};
         Look(s, "fx.drop", false, P::kWaterLight, P::kWhite);
         s.colorOverLife = {vec4(1), vec4(1, 1, 1, 0.3f)};
       }}},
      {"burningGround", {kFree, [](ParticleSystem& s) {
         // At 45 a second and a mean life of 1.2 seconds, about 54 flames are alive at once.
         // Raising the rate or the lifetime raises that number in proportion.
         Looping(s, 45);
         Ball(s, 1.0f);
         s.simulationSpace = engine::ParticleSpace::World;
         s.startLifetime = {0.9f, 1.5f};
         s.startSpeed = {0.2f, 0.8f};
         s.startSize = {0.5f, 1.0f};
         s.gravity = {0, 2.2f, 0};
         s.sizeOverLife = {1, 0.3f};
         Look(s, "fx.flame", true, P::kFire, P::kLava);
         s.colorOverLife = {vec4(1), Fade(vec4(1, 0.6f, 0.4f, 1))};
       }}},
      {"fireTrail", {kFree, [](ParticleSystem& s) {
         Looping(s, 70, false);
         Ball(s, 0.5f);
         // World space leaves the flames where they were born, which is what draws a trail behind
         // a moving object. In the object's own space they would travel with it.
         s.simulationSpace = engine::ParticleSpace::World;
         s.startLifetime = {0.3f, 0.6f};
         s.startSpeed = {0.2f, 0.6f};
         s.startSize = {0.7f, 1.3f};
         s.gravity = {0, 1.5f, 0};
         s.sizeOverLife = {1, 0.2f};
         Look(s, "fx.flame", true, P::kFireHot, P::kFire);
         s.colorOverLife = {vec4(1), Fade(vec4(1, 0.5f, 0.3f, 1))};
       }}},
      {"explosion", {kFree, [](ParticleSystem& s) {
         OneShot(s, 1.6f, 22);
         // Joins the burst that OneShot set, so 22 puffs come at once and 10 more after 0.08
         // seconds. The flames are a separate layer because this system blends by alpha and the
         // fireball is additive.
         s.bursts.push_back({0.08f, 10});
         Ball(s, 0.6f);
         s.startLifetime = {0.8f, 1.4f};
         s.startSpeed = {1.5f, 4};
         s.startSize = {1.2f, 2.0f};
         s.gravity = {0, 1.8f, 0};
         s.sizeOverLife = {0.7f, 1.8f};
         Look(s, "fx.smoke", false, P::kSmoke, P::Mix(P::kSmoke, P::kDust, 0.5f));
         s.colorOverLife = {vec4(1, 1, 1, 0.9f), Fade(vec4(0.8f))};
       }, {"fireball"}}},
      {"fireball", {kFree, [](ParticleSystem& s) {
         OneShot(s, 0.8f, 30);
         Ball(s, 0.4f);
         s.startLifetime = {0.25f, 0.55f};
         s.startSpeed = {3, 8};
         s.startSize = {1.0f, 1.9f};
         s.gravity = {0, 2, 0};
         s.sizeOverLife = {0.8f, 0.2f};
         Look(s, "fx.flame", true, P::kFireHot, P::kFire);
         s.colorOverLife = {vec4(1), Fade(vec4(1, 0.4f, 0.2f, 1))};
       }}},
      {"smallExplosion", {kFree, [](ParticleSystem& s) {
         // Has no fireball layer: the smoke itself starts in fire colours and fades towards dark
         // grey, so one system does the work of two.
         OneShot(s, 0.7f, 16);
         Ball(s, 0.2f);
         s.startLifetime = {0.3f, 0.6f};
         s.startSpeed = {2, 4.5f};
         s.startSize = {0.4f, 0.8f};
         s.gravity = {0, 1, 0};
         s.sizeOverLife = {0.6f, 1.5f};
         Look(s, "fx.smoke", false, P::kFireHot, P::kFire);
         s.colorOverLife = {vec4(1), Fade(vec4(0.4f, 0.35f, 0.35f, 1))};
       }}},
      {"bigExplosion", {kFree, [](ParticleSystem& s) {
         // Smoke comes to 34 + 16 = 50 puffs and the bigFireball layer adds 50 flames, so one
         // blast emits 100 particles.
         OneShot(s, 2.0f, 34);
         s.bursts.push_back({0.1f, 16});
         Ball(s, 1.0f);
         s.startLifetime = {1.0f, 1.7f};
         s.startSpeed = {2, 6};
         s.startSize = {1.8f, 3.0f};
         s.gravity = {0, 2, 0};
         s.sizeOverLife = {0.7f, 1.9f};
         Look(s, "fx.smoke", false, P::kSmoke, P::Mix(P::kSmoke, P::kDust, 0.5f));
         s.colorOverLife = {vec4(1, 1, 1, 0.9f), Fade(vec4(0.8f))};
       }, {"bigFireball"}}},
      {"bigFireball", {kFree, [](ParticleSystem& s) {
         OneShot(s, 1.0f, 50);
         Ball(s, 0.7f);
         s.startLifetime = {0.3f, 0.7f};
         s.startSpeed = {4, 11};
         s.startSize = {1.6f, 3.0f};
         s.gravity = {0, 2.5f, 0};
         s.sizeOverLife = {0.8f, 0.2f};
         Look(s, "fx.flame", true, P::kFireHot, P::kFire);
         s.colorOverLife = {vec4(1), Fade(vec4(1, 0.4f, 0.2f, 1))};
       }}},
      {"lavaBurst", {kFree, [](ParticleSystem& s) {
         OneShot(s, 1.2f, 40);
         Ball(s, 0.6f);
         s.startLifetime = {0.5f, 1.1f};
         s.startSpeed = {3, 7};
         s.startSize = {0.3f, 0.8f};
         // Pulled down where the fireball rises, so the lava arcs and drops back.
         s.gravity = {0, -9, 0};
         s.sizeOverLife = {1, 0.3f};
         Look(s, "fx.flame", true, P::kFireHot, P::kLava);
         s.colorOverLife = {vec4(1), Fade(vec4(1, 0.5f, 0.3f, 1))};
       }}},
      {"meteorRain", {{100, 0, 0}, [](ParticleSystem& s) {
         Looping(s, 16);
         // Must follow Looping, which sets the duration to 1.
         s.duration = 5;
         Cone(s, 6, 12);
         s.simulationSpace = engine::ParticleSpace::World;
         // Speed and life set the reach: the slowest, shortest-lived meteor covers 14 * 2.2 = 30.8
         // units. An emitter placed farther than that from the ground would lose some meteors in
         // mid-air.
         s.startLifetime = {2.2f, 2.6f};
         s.startSpeed = {14, 18};
         s.startSize = {1.7f, 2.4f};
         // A meteor ends where it hits something, so the lifetime is only an upper limit.
         s.collisions = true;
         s.collisionResponse = engine::ParticleCollisionResponse::Kill;
         Look(s, "fx.flame", true, P::kFireHot, P::kFire);
         s.colorOverLife = {vec4(1), vec4(1, 0.7f, 0.5f, 1)};
       }}},
      {"freezeMist", {kFree, [](ParticleSystem& s) {
         Looping(s, 40);
         Ball(s, 1.2f);
         s.simulationSpace = engine::ParticleSpace::World;
         s.startLifetime = {0.5f, 1.0f};
         s.startSpeed = {0.3f, 1.2f};
         s.startSize = {0.6f, 1.2f};
         s.gravity = {0, 0.6f, 0};
         s.sizeOverLife = {0.7f, 1.4f};
         Look(s, "fx.smoke", false, P::kWhite, P::kIce);
         s.colorOverLife = {vec4(1, 1, 1, 0.8f), Fade(vec4(1))};
       }}},
      {"dragDust", {kFree, [](ParticleSystem& s) {
         // Kicked up under a finger drawing a line: left behind in the world as it moves.
         Looping(s, 28, false);
         // At 28 a second and a mean life of about 0.48 seconds, some 13 puffs are alive while the
         // line is drawn.
         Ball(s, 0.35f);
         s.simulationSpace = engine::ParticleSpace::World;
         s.startLifetime = {0.35f, 0.6f};
         s.startSpeed = {0.3f, 0.9f};
         s.startSize = {0.25f, 0.5f};
         s.gravity = {0, 0.5f, 0};
         s.sizeOverLife = {1, 1.5f};
         Look(s, "fx.smoke", false, P::kDust, P::kSand);
         s.colorOverLife = {vec4(1, 1, 1, 0.8f), Fade(vec4(1))};
       }}},
      // Where a ditch opens: a low cloud of dust and clods of earth thrown up and falling back.
      {"digDust", {kFree, [](ParticleSystem& s) {
         // The clods are not a layer of this effect: digClods is a recipe of its own and has to be
         // created separately. The dust drifts up slowly while the clods fall hard.
         OneShot(s, 1.1f, 16);
         Ball(s, 0.9f);
         s.startLifetime = {0.6f, 1.0f};
         s.startSpeed = {0.8f, 2.0f};
         s.startSize = {0.7f, 1.2f};
         s.gravity = {0, 0.5f, 0};
         s.sizeOverLife = {1, 1.7f};
         Look(s, "fx.smoke", false, P::kDust, P::kSand);
         s.colorOverLife = {vec4(1, 1, 1, 0.9f), Fade(vec4(1))};
       }}},
      {"digClods", {kUp, [](ParticleSystem& s) {
         // Even the fastest clod, at 6.5 against a pull of 16, turns after about 0.4 seconds. The
         // shortest life is 0.5, so they are all on their way down before they vanish. Size and
         // colour over life are not set here and keep the system's own values.
         OneShot(s, 1.0f, 14);
         Cone(s, 40, 0.6f);
         s.startLifetime = {0.5f, 0.8f};
         s.startSpeed = {3.5f, 6.5f};
         s.startSize = {0.16f, 0.32f};
         s.gravity = {0, -16, 0};
         Look(s, "fx.shard", false, P::kSoil, P::kSoilDark);
       }}},
      // A frozen body breaking: a flat white ring cracking outwards over the ground.
      {"iceCrack", {kUp, [](ParticleSystem& s) {
         OneShot(s, 0.5f, 28);
         // At 88 degrees the cone is almost a flat disc, and no gravity is set, so the ring hugs
         // the ground. It spreads between 6 * 0.22 = 1.3 and 7.5 * 0.34 = 2.6 units.
         Cone(s, 88, 0.2f);
         s.startLifetime = {0.22f, 0.34f};
         s.startSpeed = {6, 7.5f};
         s.startSize = {0.3f, 0.45f};
         s.sizeOverLife = {1, 0.4f};
         Look(s, "fx.spark", true, P::kWhite, P::kIce);
         s.colorOverLife = {vec4(1), Fade(vec4(1))};
       }}},
      // Round the fall's own splash: a wide low ring of water, so that a fall reads from afar.
      {"splashRing", {kUp, [](ParticleSystem& s) {
         OneShot(s, 1.0f, 26);
         // Wider than the 28 degrees of waterSplash and slower, so the two shapes stay apart when
         // shown together.
         Cone(s, 70, 0.7f);
         s.startLifetime = {0.5f, 0.8f};
         s.startSpeed = {2.5f, 4.5f};
         s.startSize = {0.25f, 0.5f};
         s.gravity = {0, -11, 0};
         Look(s, "fx.drop", false, P::kWaterLight, P::kWhite);
         s.colorOverLife = {vec4(1), vec4(1, 1, 1, 0.2f)};
       }}},
      {"dustPuff", {kFree, [](ParticleSystem& s) {
         OneShot(s, 0.9f, 12);
         Ball(s, 0.4f);
         s.startLifetime = {0.5f, 0.8f};
         s.startSpeed = {0.6f, 1.6f};
         s.startSize = {0.4f, 0.7f};
         s.gravity = {0, 0.6f, 0};
         s.sizeOverLife = {1, 1.6f};
         Look(s, "fx.smoke", false, P::kDust, P::kSand);
         s.colorOverLife = {vec4(1), Fade(vec4(1))};
       }}},
  };
  return recipes;
}

}  // namespace

// The list is copied from the map once, so the names come in sorted order, layers such as fireball
// included.
const std::vector<std::string>& Effects::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, recipe] : Recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

// Changes only the fields the recipe writes; anything else keeps its earlier value, so a system
// that held another effect can carry settings over. The recipe's turn and layers are not applied,
// so a caller using an upward effect has to turn the object itself.
bool Effects::Configure(std::string_view name, ParticleSystem& system) {
  const auto found = Recipes().find(name);
  if (found == Recipes().end()) {
    engine::Log::Warning("Effects: no effect named \"{}\"; the particle system keeps its settings", name);
    return false;
  }
  found->second.set(system);
  return true;
}

namespace {

// For an unknown name Configure logs the warning, and the object is left with an unconfigured
// system, no turn and no layers.
void Dress(engine::SceneObject& object, std::string_view name) {
  Effects::Configure(name, *object.AddComponent<ParticleSystem>());
  const auto found = Recipes().find(name);
  if (found == Recipes().end()) return;
  object.transform.SetLocalEulerAngles(found->second.euler);
  // Create calls Dress again, so layers may have layers of their own. Nothing stops a loop: a
  // recipe that led back to itself would recurse without end. A layer's own turn is local and adds
  // to its parent's.
  for (const char* layer : found->second.layers) Effects::Create(layer, object);
}

}  // namespace

// Returns an object even for an unknown name, so a non-null result does not show that the effect
// exists. An empty objectName falls back to the effect's name.
engine::SceneObject* Effects::Create(std::string_view name, engine::SceneObject& parent, std::string objectName) {
  if (objectName.empty()) objectName = std::string(name);
  engine::SceneObject* object = parent.GetScene().CreateObject(std::move(objectName), &parent.transform);
  Dress(*object, name);
  return object;
}

// Makes the object with no parent, for effects that should not move with anything or go away with
// it.
engine::SceneObject* Effects::Create(std::string_view name, engine::Scene& scene) {
  engine::SceneObject* object = scene.CreateObject(std::string(name));
  Dress(*object, name);
  return object;
}

// Over 0.6 seconds the trail widens from 0.35 to 0.9 while its alpha falls from 0.8 to 0, so it
// thins out like smoke instead of ending in a hard edge.
void Effects::SmokeTrail(engine::TrailRenderer& trail) {
  trail.time = 0.6f;
  trail.minVertexDistance = 0.2f;
  trail.startWidth = 0.35f;
  trail.endWidth = 0.9f;
  trail.startColor = {0.95f, 0.93f, 0.9f, 0.8f};
  trail.endColor = {0.6f, 0.6f, 0.6f, 0};
  trail.material = Materials::Trail();
}

}  // namespace art
