/*
 * Assembles the power-up models as trees of scene objects. Each factory makes a root, adds nodes
 * and effects, and draws with meshes fetched by name from MeshLibrary, so a geometry lambda runs
 * only when its name is not cached, while nodes, renderers and effects are made on every call.
 * Blasts and other later effects are created up front and switched off. Sizes and seeds are baked
 * into the cached meshes, so another size needs another mesh name.
 */
#include "art/models/PowerupModels.h"

#include <string>
#include <vector>

#include "art/Palette.h"
#include "art/models/Effects.h"
#include "art/models/Materials.h"
#include "art/models/MeshLibrary.h"
#include "art/models/ModelKit.h"
#include "art/models/Spinner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"

namespace art {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace P = Palette;

const vec4 kHull = P::Rgb(0x5E7F3A);      // the launcher's olive drab
const vec4 kHullDark = P::Rgb(0x425A28);

// A dark lumpy ball with seven glowing lumps sunk into its surface. Jitter is put back to 0 at the
// end, so solids added afterwards keep their exact colours.
void BurningRock(LowPolyMesh& m, float radius, std::uint32_t seed) {
  m.SetJitter(0.08f);
  m.Rock({0, 0, 0}, vec3(radius), P::Shade(P::kRockDark, 0.55f), seed, 0.28f);
  // Glowing seams where the crust has split.
  for (int i = 0; i < 7; ++i) {
    // `a` turns about y and `b` sets the height, both in radians, which scatters the lumps without
    // a random source: i = 0 gives (1, 0, 0), i = 1 about (-0.20, 0.96, 0.18).
    const float a = static_cast<float>(i) * 2.4f, b = static_cast<float>(i) * 1.3f;
    const vec3 dir = glm::normalize(vec3(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)));
    const vec4 glow = i % 2 ? P::Hot(P::kFire, 1.5f) : P::Hot(P::kLava, 1.9f);
    // Centred at 0.8 of the radius with a size of 0.3, a lump reaches 1.1 radii before roughness,
    // a little past the crust's nominal radius: for radius 1.1 that is 0.88 + 0.33 = 1.21. Each
    // lump has its own seed.
    m.Rock(dir * radius * 0.8f, vec3(radius * 0.3f), glow, seed + 10 + static_cast<std::uint32_t>(i), 0.3f);
  }
  m.SetJitter(0);
}

// Built nose up along +y with the body from 0 to 1; the nozzle reaches down to -0.08 and the nose
// tip up to 1.25. Callers place it by these extents.
void Missile(LowPolyMesh& m) {
  m.Prism({0, 0.5f, 0}, 0.12f, 1.0f, 8, P::kWhite);
  m.Prism({0, 1.12f, 0}, 0.12f, 0.26f, 8, P::kEnemyRed, 0);
  m.Prism({0, 0.82f, 0}, 0.125f, 0.08f, 8, P::kEnemyRed);
  for (int i = 0; i < 4; ++i) {
    const float a = 90.0f * static_cast<float>(i);
    // Extrude makes a plate in the x-y plane, so each quarter turn about y gives one fin; its
    // inner edge at x = 0.1 lies inside the 0.12 body radius.
    m.Push({0, 0.12f, 0}, {0, a, 0});
    m.Extrude(std::vector<vec2>{{0.1f, -0.1f}, {0.3f, -0.12f}, {0.1f, 0.22f}}, 0.03f, P::kMetalDark);
    m.Pop();
  }
  m.Prism({0, -0.04f, 0}, 0.08f, 0.08f, 8, P::kMetalDark);
}

void Wheel(LowPolyMesh& m, vec3 at, float radius) {
  // The quarter turn about z lays the prism's y axis along x, the axle. The hub is 0.02 wider than
  // the tyre, so it shows by 0.01 on each side.
  m.Push(at, {0, 0, 90});
  m.Prism({}, radius, 0.34f, 10, P::kBlack);
  m.Prism({}, radius * 0.5f, 0.36f, 8, P::kMetal);
  m.Pop();
}

}  // namespace

engine::SceneObject* PowerupModels::LavaRock(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "LavaRock");
  engine::SceneObject* body = ModelKit::Node(*root, "mesh");
  ModelKit::Draw(*body, MeshLibrary::Get("lavarock", [](LowPolyMesh& m) { BurningRock(m, 1.1f, 41); }), Materials::Standard());
  Effects::Create("fireTrail", *root, "missileTrail");
  engine::SceneObject* burning = Effects::Create("burningGround", *root, "groundBurningEffect");
  burning->transform.SetLocalPosition({0, -0.6f, 0});
  burning->SetActive(false);  // shown where the rock lands
  Effects::Create("lavaBurst", *root, "endParticle")->SetActive(false);
  return root;
}

engine::SceneObject* PowerupModels::Aircraft(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "Aircraft");
  ModelKit::Draw(*root, MeshLibrary::Get("aircraft", [](LowPolyMesh& m) {
                   m.SetJitter(0.03f);
                   const vec4 body = P::kAlly, belly = P::kWhite;
                   // The tilted frame turns the prisms' y into z, so heights here are positions
                   // along the fuselage. Neighbouring sections meet at equal radii: the main one
                   // starts at -1.4 with 0.55, where the next one ends with 0.55.
                   m.Push({0, 0, 0}, {90, 0, 0});
                   m.Prism({0, 0.2f, 0}, 0.55f, 3.2f, 10, body, 0.45f);
                   m.Prism({0, -1.85f, 0}, 0.45f, 0.9f, 10, body, 0.55f);
                   m.Prism({0, -2.6f, 0}, 0.2f, 0.6f, 8, body, 0.45f);
                   m.Prism({0, 1.95f, 0}, 0.45f, 0.3f, 10, P::kMetalDark, 0.55f);
                   m.Pop();
                   m.Box({0, -0.28f, 0.1f}, {0.8f, 0.25f, 3.0f}, belly);
                   m.Frustum({0, -0.05f, 0.2f}, {7.0f, 0.16f, 1.5f}, {1, 0.7f}, body);
                   for (float side : {-1.0f, 1.0f}) {
                     m.Box({side * 3.2f, -0.03f, 0.1f}, {0.6f, 0.18f, 1.2f}, P::kGold);
                     m.Box({side * 1.6f, -0.3f, 0.4f}, {0.16f, 0.3f, 0.9f}, P::kMetalDark);
                     m.Push({side * 1.6f, -0.5f, 0.5f}, {90, 0, 0}).Prism({}, 0.12f, 1.0f, 6, P::kWhite, 0.06f).Pop();
                   }
                   m.Frustum({0, 0.15f, -2.45f}, {2.6f, 0.1f, 0.8f}, {1, 0.7f}, body);
                   m.Push({0, 0.45f, -2.5f}).Extrude(std::vector<vec2>{{-0.5f, -0.3f}, {0.5f, -0.3f}, {0.2f, 0.6f}, {-0.1f, 0.6f}}, 0.1f, body).Pop();
                   // The same outline, turned a quarter about y so that it stands along the
                   // fuselage. Its +x now points to -z, so the narrow top, x from -0.1 to 0.2,
                   // leans towards the tail.
                   m.Push({0, 0.45f, -2.5f}, {0, 90, 0})
                       .Extrude(std::vector<vec2>{{-0.5f, -0.3f}, {0.5f, -0.3f}, {0.2f, 0.6f}, {-0.1f, 0.6f}}, 0.12f, body)
                       .Pop();
                   m.Ball({0, 0.45f, 0.6f}, {0.38f, 0.32f, 0.8f}, P::Mix(P::kGlowCyan, P::kAllyDark, 0.45f), 8, 4);
                   m.Box({0, 0.05f, 1.2f}, {1.12f, 0.12f, 0.3f}, P::kGold);
                 }),
                 Materials::Standard());
  // A node of its own lets Spinner turn the blades without the body. It sits just ahead of the
  // fuselage, which ends at z = 2.1, and the blades lie across Spinner's default z axis.
  engine::SceneObject* propeller = ModelKit::Node(*root, "propeller", {0, 0, 2.15f});
  ModelKit::Draw(*propeller, MeshLibrary::Get("aircraft.propeller", [](LowPolyMesh& m) {
                   m.Box({0, 0, 0}, {0.18f, 1.9f, 0.05f}, P::kMetalDark);
                   m.Box({0, 0, 0}, {1.9f, 0.18f, 0.05f}, P::kMetalDark);
                   m.Push({0, 0, 0.06f}, {90, 0, 0}).Prism({}, 0.2f, 0.2f, 8, P::kEnemyRed, 0.05f).Pop();
                 }),
                 Materials::Standard());
  propeller->AddComponent<Spinner>();
  return root;
}

engine::SceneObject* PowerupModels::AircraftRocket(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "AircraftRocket");
  ModelKit::Draw(*root, MeshLibrary::Get("rocket", [](LowPolyMesh& m) {
                   // Missile's body runs from 0 to 1, so after tipping it onto z the shift by -0.5
                   // puts the root at mid-body.
                   m.Push({0, 0, -0.5f}, {90, 0, 0});
                   Missile(m);
                   m.Prism({0, -0.16f, 0}, 0.07f, 0.12f, 6, P::Hot(P::kFireHot, 1.8f), 0.0f);
                   m.Pop();
                 }),
                 Materials::Standard());
  Effects::SmokeTrail(*root->AddComponent<engine::TrailRenderer>());
  Effects::Create("explosion", *root, "explosionEffect")->SetActive(false);
  return root;
}

engine::SceneObject* PowerupModels::MissileLauncher(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "MissileLauncher");
  ModelKit::Draw(*root, MeshLibrary::Get("launcher.truck", [](LowPolyMesh& m) {
                   m.SetJitter(0.03f);
                   m.Box({0, 0.75f, 0}, {2.2f, 0.5f, 5.2f}, kHullDark);
                   m.Box({0, 1.05f, -0.6f}, {2.3f, 0.2f, 3.8f}, kHull);
                   // The top is 0.8 as deep and moved back by 0.1, so the front slopes more than
                   // the rear: the front edge goes from z = 2.6 to 2.35, the back edge from 1.1 to
                   // 1.15.
                   m.Frustum({0, 1.45f, 1.85f}, {2.2f, 1.3f, 1.5f}, {0.95f, 0.8f}, kHull, {0, -0.1f});
                   m.Box({0, 1.7f, 2.55f}, {1.8f, 0.5f, 0.06f}, P::Mix(P::kGlowCyan, P::kAllyDark, 0.5f));
                   for (float side : {-1.0f, 1.0f}) {
                     m.Box({side * 1.16f, 1.6f, 1.85f}, {0.06f, 0.45f, 0.9f}, P::Mix(P::kGlowCyan, P::kAllyDark, 0.5f));
                     // Centre height equals the radius, so the wheels stand on y = 0.
                     for (float z : {-1.7f, -0.5f, 1.7f}) Wheel(m, {side * 1.05f, 0.45f, z}, 0.45f);
                     m.Box({side * 0.5f, 1.4f, -1.1f}, {0.25f, 0.7f, 0.5f}, P::kMetalDark);
                   }
                   m.Box({0, 0.9f, 2.62f}, {1.9f, 0.25f, 0.12f}, P::kMetalDark);
                   for (float side : {-1.0f, 1.0f}) m.Box({side * 0.7f, 1.05f, 2.66f}, {0.25f, 0.15f, 0.05f}, P::Hot(P::kFireHot, 1.3f));
                   m.Box({0, 1.25f, -2.0f}, {1.9f, 0.25f, 1.0f}, P::kGold);
                 }),
                 Materials::Standard());
  // A separate node, so the rack and the missiles parented to it can move without the truck.
  engine::SceneObject* rack = ModelKit::Node(*root, "missileLauncherMain", {0, kRackLowered, -1.1f});
  ModelKit::Draw(*rack, MeshLibrary::Get("launcher.rack", [](LowPolyMesh& m) {
                   m.SetJitter(0.03f);
                   m.Box({0, 0.45f, 0}, {2.0f, 0.9f, 1.1f}, kHull);
                   m.Box({0, 0.92f, 0}, {2.06f, 0.06f, 1.16f}, kHullDark);
                   m.Box({0, 0.02f, 0}, {2.1f, 0.1f, 1.2f}, kHullDark);
                   for (float side : {-1.0f, 1.0f}) m.Box({side * 1.04f, 0.45f, 0}, {0.06f, 0.5f, 0.4f}, P::kGold);
                 }),
                 Materials::Standard());
  auto missile = MeshLibrary::Get("launcher.missile", Missile);
  for (int i = 0; i < kMissiles; ++i) {
    // Two rows of four: i = 1 lands at x = -0.24, z = 0.26 and i = 5 behind it at z = -0.26. The
    // layout holds eight; a ninth would fall on missile4's place.
    const float x = -0.72f + 0.48f * static_cast<float>(i % 4);
    const float z = i < 4 ? 0.26f : -0.26f;
    engine::SceneObject* m = ModelKit::Node(*rack, "missile" + std::to_string(i), {x, 0.25f, z});
    ModelKit::Draw(*m, missile, Materials::Standard());
    auto* trail = m->AddComponent<engine::TrailRenderer>();
    Effects::SmokeTrail(*trail);
    trail->SetEnabled(false);
    Effects::Create("explosion", *m)->SetActive(false);
  }
  return root;
}

engine::SceneObject* PowerupModels::Meteor(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "Meteor");
  ModelKit::Draw(*root, MeshLibrary::Get("meteor", [](LowPolyMesh& m) { BurningRock(m, 0.7f, 57); }), Materials::Standard());
  Effects::Create("fireTrail", *root);
  return root;
}

engine::SceneObject* PowerupModels::BalloonBomber(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "BalloonBomber");
  engine::SceneObject* balloon = ModelKit::Node(*root, "balloon", {0, 2.9f, 0});
  // Envelope, ropes and basket are one mesh and so dissolve together. The mesh is shared, but the
  // material is new for each bomber, so one can dissolve while the others stay whole.
  ModelKit::Draw(*balloon, MeshLibrary::Get("balloon.envelope", [](LowPolyMesh& m) {
                   m.StripedBall({0, 0, 0}, {1.35f, 1.6f, 1.35f}, P::kEnemyRed, P::kWhite, 12, 7);
                   m.Prism({0, -1.7f, 0}, 0.35f, 0.3f, 12, P::kEnemyRed, 0.5f);
                   for (int i = 0; i < 4; ++i) {
                     const float a = glm::radians(45.0f + 90.0f * static_cast<float>(i));
                     m.Bar({0.42f * std::cos(a), -1.8f, 0.42f * std::sin(a)}, {0.3f * std::cos(a), -2.55f, 0.3f * std::sin(a)}, 0.03f, P::kWoodDark);
                   }
                   m.Box({0, -2.75f, 0}, {0.7f, 0.4f, 0.7f}, P::kWood);
                   m.Box({0, -2.55f, 0}, {0.76f, 0.06f, 0.76f}, P::kWoodDark);
                 }),
                 Materials::Balloon());
  engine::SceneObject* bomb = ModelKit::Node(*root, "bomb", {0, -0.4f, 0});
  ModelKit::Draw(*bomb, MeshLibrary::Get("balloon.bomb", [](LowPolyMesh& m) {
                   // In root space the cord runs from -0.4 to 0.4 and so passes up through the
                   // basket, which spans -0.05 to 0.35.
                   m.Bar({0, 0.0f, 0}, {0, 0.8f, 0}, 0.03f, P::kWoodDark);
                   m.Ball({0, -0.55f, 0}, {0.5f, 0.62f, 0.5f}, P::kBlack, 10, 6);
                   m.Prism({0, -0.45f, 0}, 0.51f, 0.12f, 10, P::kEnemyRed);
                   m.Prism({0, 0.08f, 0}, 0.14f, 0.12f, 8, P::kMetalDark);
                   for (int i = 0; i < 4; ++i)
                     m.Push({0, -1.05f, 0}, {0, 45.0f + 90.0f * static_cast<float>(i), 0})
                         .Extrude(std::vector<vec2>{{0, 0.1f}, {0.4f, -0.15f}, {0.4f, -0.3f}, {0, -0.1f}}, 0.04f, P::kMetalDark)
                         .Pop();
                 }),
                 Materials::Standard());
  // Raised by 0.03 so that the flat marker does not share a plane with ground at the drop height,
  // where the two would flicker.
  engine::SceneObject* marker = ModelKit::Node(*root, "projection", {0, -kBalloonDropHeight + 0.03f, 0});
  ModelKit::Draw(*marker, MeshLibrary::Get("balloon.marker", [](LowPolyMesh& m) {
                   const vec4 red = P::Rgb(0xFF3B2F, 0.75f);
                   constexpr int kSides = 24;
                   for (int ring = 0; ring < 2; ++ring) {
                     const float r0 = ring ? 0.7f : 1.45f, r1 = ring ? 0.95f : 1.7f;
                     for (int i = 0; i < kSides; ++i) {
                       // Each quad covers 15 degrees, and the last one ends at a full turn, where
                       // the first began, which closes the ring.
                       const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides;
                       const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
                       const vec3 quad[4] = {{r0 * std::cos(a0), 0, r0 * std::sin(a0)}, {r1 * std::cos(a0), 0, r1 * std::sin(a0)},
                                             {r1 * std::cos(a1), 0, r1 * std::sin(a1)}, {r0 * std::cos(a1), 0, r0 * std::sin(a1)}};
                       m.Face(quad, red, {0, 1, 0});
                     }
                   }
                   m.Box({0, 0, 0}, {0.9f, 0.01f, 0.14f}, red);
                   m.Box({0, 0, 0}, {0.14f, 0.01f, 0.9f}, red);
                 }),
                 Materials::Ghost(), false);
  Effects::Create("bigExplosion", *root, "explosion")->transform.SetLocalPosition({0, -kBalloonDropHeight + 0.2f, 0});
  // Find takes the first match in tree order, so no earlier descendant may be called "explosion",
  // or that one would be hidden instead of the blast.
  ModelKit::Find(*root, "explosion")->SetActive(false);
  return root;
}

}  // namespace art
