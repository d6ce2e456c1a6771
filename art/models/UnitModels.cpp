/*
 * Builds the guard, the bullet, two obstacles made of four pieces, a drag marker and a front of
 * ice as scene nodes with low-poly meshes. The guard is described by a plan of part builders that
 * Humanoid::Build turns into a model; the others create a root and hang meshes on it or on child
 * nodes. Meshes are asked for by key, and repeated pieces share one. Positions in the meshes and
 * on the nodes are matched by hand, so a changed size often means changing its neighbours too.
 */
#include "art/models/UnitModels.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "art/Palette.h"
#include "art/Rng.h"
#include "art/models/BodyKit.h"
#include "art/models/Effects.h"
#include "art/models/Materials.h"
#include "art/models/MeshLibrary.h"
#include "art/models/ModelKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"

namespace art {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
namespace P = Palette;

// The cuff, the rifle and the muzzle are placed by fixed numbers along this arm, so a new length
// means moving them as well.
constexpr float kGuardArm = 0.62f;

// The hidden cloud that covers a drawn segment as it is removed (it shrinks away).
void RemoveEffect(engine::SceneObject& root) {
  // Both obstacles call this first. The lumps are spread along z, the direction in which their
  // pieces are laid out.
  engine::SceneObject* effect = ModelKit::Node(root, "removeEffect", {0, 0.3f, 0});
  ModelKit::Draw(*effect, MeshLibrary::Get("obstacle.dust", [](LowPolyMesh& m) {
                   m.SetJitter(0.08f);
                   const vec4 dust = P::Mix(P::kDust, P::kWhite, 0.35f);
                   m.Rock({0, 0.1f, 0}, {0.45f, 0.35f, 0.6f}, dust, 3, 0.15f);
                   m.Rock({0.2f, 0.25f, 0.35f}, {0.32f, 0.28f, 0.32f}, dust, 4, 0.15f);
                   m.Rock({-0.2f, 0.2f, -0.38f}, {0.3f, 0.26f, 0.3f}, dust, 5, 0.15f);
                 }),
                 Materials::Standard(), false);
  Effects::Create("dustPuff", *effect);
  // The dust puff is made under this node, so it stays hidden with the cloud until the node is
  // activated.
  effect->SetActive(false);
}

}  // namespace

// The part builders run after this function has returned, so they capture the colours by value;
// references to these locals would be dangling by then.
HumanoidPlan UnitModels::GuardPlan() {
  HumanoidPlan p;
  p.kind = "Guard";
  // Turns the hanging arm (-y) forward to +z, 2 degrees short of level.
  p.armRRest = {-88, 0, 0};
  p.armLRest = {-78, 26, 0};
  const vec4 coat = P::kAlly, trousers = P::kAllyDark;
  p.hips = [=](LowPolyMesh& m) {
    m.Frustum({0, -0.03f, 0}, {0.42f, 0.26f, 0.28f}, {0.96f, 0.96f}, coat);
    m.Box({0, 0.1f, 0}, {0.45f, 0.07f, 0.3f}, P::kWhite);
    m.Box({0, 0.1f, 0.155f}, {0.08f, 0.06f, 0.02f}, P::kGold);
  };
  p.torso = [=](LowPolyMesh& m) {
    m.Frustum({0, 0.3f, 0}, {0.46f, 0.6f, 0.27f}, {1.22f, 1.12f}, coat);
    // The strap runs across the chest at z = 0.148. The chest's front widens from 0.135 at the
    // waist to about 0.151 at the shoulders, so a bar 0.06 thick shows along its whole length.
    m.Bar({-0.25f, 0.58f, 0.148f}, {0.21f, 0.06f, 0.148f}, 0.06f, P::kWhite);
    for (float y : {0.2f, 0.32f, 0.44f}) m.Box({0.04f, y, 0.152f}, {0.04f, 0.04f, 0.02f}, P::kGold);
    for (float side : {-1.0f, 1.0f}) m.Box({side * 0.3f, 0.59f, 0}, {0.16f, 0.05f, 0.18f}, P::kGold);
    m.Box({0, 0.6f, 0}, {0.3f, 0.07f, 0.23f}, P::kAllyDark);
    m.Prism({0, 0.64f, 0}, 0.065f, 0.08f, 6, P::kSkin);
  };
  p.head = [=](LowPolyMesh& m) {
    m.Ball({0, 0.17f, 0}, {0.17f, 0.19f, 0.17f}, P::kSkin, 8, 6);
    // The parts of the cap overlap in height (0.24..0.36, then 0.355..0.405, with the crest from
    // 0.39), so no gap shows between them.
    m.Prism({0, 0.3f, 0}, 0.2f, 0.12f, 10, P::kAllyDark, 0.16f);
    m.Prism({0, 0.38f, 0}, 0.16f, 0.05f, 10, P::kAllyDark, 0.08f);
    m.Prism({0, 0.245f, 0}, 0.215f, 0.04f, 10, P::kGold);
    m.Box({0, 0.44f, -0.02f}, {0.04f, 0.1f, 0.3f}, P::kGold);
    BodyKit::Eyes(m, 0.19f, 0.16f, 0.065f, {0.045f, 0.05f}, P::kBlack);
    m.Box({0, 0.13f, 0.165f}, {0.05f, 0.05f, 0.04f}, P::Shade(P::kSkin, 0.9f));
  };
  // Modelled hanging down along -y; the rest pose of the plan turns it. Both arms share sleeve and
  // cuff.
  p.arm = [=](LowPolyMesh& m, float side) {
    BodyKit::Arm(m, {.length = kGuardArm, .width = 0.13f, .upper = coat, .lower = coat, .end = P::kWhite});
    m.Box({0, -0.5f, 0}, {0.14f, 0.06f, 0.14f}, P::kGold);
    // The left arm ends here; what follows is built for the right arm alone.
    if (side < 0) return;
    // The rifle lies along the arm, which the rest pose holds level and forward.
    m.Box({0, -0.4f, 0.08f}, {0.075f, 0.38f, 0.11f}, P::kWood);
    m.Box({0, -0.66f, 0.07f}, {0.08f, 0.16f, 0.12f}, P::kWoodDark);
    // Reaches from -0.65 to -1.27. Guard places the muzzle by this end, so change the two
    // together.
    m.Box({0, -0.96f, 0.065f}, {0.05f, 0.62f, 0.05f}, P::kMetalDark);
    m.Box({0, -1.2f, 0.1f}, {0.02f, 0.05f, 0.03f}, P::kMetalDark);
  };
  // The side is ignored because both legs are alike.
  p.leg = [=](LowPolyMesh& m, float) {
    BodyKit::Leg(m, {.length = 0.76f, .width = 0.155f, .upper = trousers, .lower = trousers, .end = P::kBlack});
  };
  p.material = Materials::Standard();
  return p;
}

HumanoidModel UnitModels::Guard(engine::Scene& scene) {
  HumanoidModel model = Humanoid::Build(scene, "Guard", GuardPlan());
  // The muzzle hangs on the right arm so that it follows the aim. Its -1.29 is 0.02 beyond the
  // barrel's end, and 0.065 is the barrel's own z.
  engine::SceneObject* arm = ModelKit::Find(*model.root, "armR");
  // Forward (+z) of the muzzle runs along the barrel (the arm's -y).
  ModelKit::Node(*arm, "muzzle", {0, -1.29f, 0.065f}, {90, 0, 0});
  return model;
}

engine::SceneObject* UnitModels::Bullet(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "Bullet");
  ModelKit::Draw(*root, MeshLibrary::Get("bullet", [](LowPolyMesh& m) {
                   // Turns the prisms' +y axis to +z, the forward direction, so the tip at y = 0.2
                   // points ahead. The body ends at 0.15, where the tip begins.
                   m.Push({0, 0, 0}, {90, 0, 0});
                   m.Prism({0, 0, 0}, 0.07f, 0.3f, 6, P::Hot(P::kFireHot, 1.6f));
                   m.Prism({0, 0.2f, 0}, 0.07f, 0.1f, 6, P::Hot(P::kWhite, 1.4f), 0);
                   m.Pop();
                 }),
                 Materials::Glow(), false);
  // The trail starts slightly narrower than the bullet (0.12 against a diameter of 0.14), then
  // thins out, and its alpha falls to 0 so that it has no hard end.
  auto* trail = root->AddComponent<engine::TrailRenderer>();
  trail->time = 0.12f;
  trail->minVertexDistance = 0.05f;
  trail->startWidth = 0.12f;
  trail->endWidth = 0.02f;
  trail->startColor = {1, 0.9f, 0.5f, 0.9f};
  trail->endColor = {1, 0.6f, 0.2f, 0};
  trail->material = Materials::Trail();
  return root;
}

engine::SceneObject* UnitModels::SandBag(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "SandBag");
  RemoveEffect(*root);
  // One mesh for the four bags; just their positions and the turn of the top one differ.
  auto bag = MeshLibrary::Get("sandbag.piece", [](LowPolyMesh& m) {
    m.SetJitter(0.05f);
    m.Ball({0, 0, 0}, {0.19f, 0.13f, 0.26f}, P::kSand, 8, 4);
    m.Box({0, 0, 0.25f}, {0.14f, 0.09f, 0.06f}, P::Shade(P::kSand, 0.78f));
    m.Box({0, 0.11f, 0}, {0.2f, 0.02f, 0.04f}, P::Shade(P::kSand, 0.7f));
  });
  // Three bags in a row and one on top. A height of 0.13 is the bag's own half height, so the row
  // rests on the ground. Bags 0.52 long at steps of 0.46 overlap by 0.06, and the top one, 0.24
  // higher, sinks 0.02 into the one below.
  const vec3 spots[4] = {{0, 0.13f, -0.46f}, {0, 0.13f, 0}, {0, 0.13f, 0.46f}, {0, 0.37f, -0.02f}};
  for (int i = 0; i < 4; ++i) {
    // Names count from 1, so spots[3], the top bag, is "piece4".
    engine::SceneObject* piece = ModelKit::Node(*root, "piece" + std::to_string(i + 1), spots[i], {0, i == 3 ? 6.0f : 0, 0});
    ModelKit::Draw(*piece, bag, Materials::Standard());
  }
  return root;
}

engine::SceneObject* UnitModels::RazorWire(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "RazorWire");
  RemoveEffect(*root);
  auto stake = MeshLibrary::Get("razorwire.stake", [](LowPolyMesh& m) {
    // The two bars lean opposite ways and cross at a height of about 0.41, near the crossbar.
    for (float side : {-1.0f, 1.0f}) m.Bar({side * 0.32f, 0, 0}, {-side * 0.3f, 0.8f, 0}, 0.07f, P::kWoodDark);
    m.Bar({-0.3f, 0.36f, 0}, {0.3f, 0.36f, 0}, 0.05f, P::kWood);
  });
  auto coil = MeshLibrary::Get("razorwire.coil", [](LowPolyMesh& m) {
    const vec4 steel = P::Mix(P::kMetal, P::kWhite, 0.25f);
    constexpr int kLoops = 4, kSegments = 12;
    constexpr float kRadius = 0.3f, kLength = 0.56f;
    // Point i of a helix round an axis at height 0.36, lying along z. Twelve steps make one turn
    // and move 0.14 along z: i = 0 is at -0.28, i = 12 at -0.14 and i = 48 at 0.28. The lowest
    // wire stays 0.06 above the ground.
    auto at = [&](int i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
      const float z = -kLength * 0.5f + kLength * static_cast<float>(i) / (kLoops * kSegments);
      return vec3(kRadius * std::cos(a), 0.36f + kRadius * std::sin(a), z);
    };
    // Joins neighbouring points; the last bar ends at i = 48, which `at` accepts although the loop
    // stops before it.
    for (int i = 0; i < kLoops * kSegments; ++i) {
      m.Bar(at(i), at(i + 1), 0.025f, steel);
      // A barb at every third point makes four per turn.
      if (i % 3 == 0) {
        // Points from the axis straight out to the wire. Its length before normalizing is the
        // radius, so it cannot be zero.
        const vec3 p = at(i), out = glm::normalize(p - vec3(0, 0.36f, p.z));
        // Runs from 0.05 inside the wire to 0.06 outside and slants along z, so that it crosses
        // the wire.
        m.Bar(p - out * 0.05f + vec3(0, 0, 0.04f), p + out * 0.06f - vec3(0, 0, 0.04f), 0.02f, steel);
      }
    }
  });
  // The order matters: the first two are stakes and the last two coils, as chosen by i < 2 below.
  // Coils 0.56 long at -0.28 and 0.28 meet at z = 0 and reach 0.06 past the stakes.
  const vec3 spots[4] = {{0, 0, -0.5f}, {0, 0, 0.5f}, {0, 0, -0.28f}, {0, 0, 0.28f}};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* piece = ModelKit::Node(*root, "piece" + std::to_string(i + 1), spots[i]);
    ModelKit::Draw(*piece, i < 2 ? stake : coil, Materials::Standard());
  }
  return root;
}

engine::SceneObject* UnitModels::DragCursor(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "DragCursor");
  ModelKit::Draw(*root, MeshLibrary::Get("drag.cursor", [](LowPolyMesh& m) {
                   constexpr int kDashes = 12;
                   constexpr float kRadius = 0.65f, kGap = 0.3f;
                   const vec4 light = P::Hot(P::kGold, 1.3f);
                   // Takes fractions of a step, so a dash can end before the next one begins: with
                   // a gap of 0.3 it covers 21 of its 30 degrees. The height of 0.04 lifts the
                   // ring off the ground.
                   auto at = [&](float step) {
                     const float a = glm::two_pi<float>() * step / kDashes;
                     return vec3(kRadius * std::cos(a), 0.04f, kRadius * std::sin(a));
                   };
                   for (int i = 0; i < kDashes; ++i)
                     m.Bar(at(static_cast<float>(i)), at(static_cast<float>(i) + 1 - kGap), 0.05f, light);
                   m.Prism({0, 0.02f, 0}, 0.1f, 0.04f, 8, light);
                 }),
                 Materials::Glow(), false);
  return root;
}

engine::SceneObject* UnitModels::FreezeSweeper(engine::Scene& scene) {
  engine::SceneObject* root = ModelKit::Root(scene, "FreezeActivator");
  ModelKit::Draw(*root, MeshLibrary::Get("freeze.crystals", [](LowPolyMesh& m) {
                   m.SetJitter(0.06f);
                   // The spikes and the snow below share this generator, so another draw in the
                   // spike loop also changes the mounds.
                   Rng rng(23);
                   // A front of ice spikes, tall in the middle row, lower ones ahead and behind.
                   for (int row = 0; row < 3; ++row)
                     for (int i = 0; i < 24; ++i) {
                       // 24 spikes per row from -12 to 11.92, the width of the field, shifted a
                       // little so that no regular grid shows.
                       const float x = -12 + 1.04f * static_cast<float>(i) + rng.Range(-0.3f, 0.3f);
                       const float z = 0.55f * static_cast<float>(row - 1) + rng.Range(-0.15f, 0.15f);
                       // 1.6 to 2.5 in the middle row and 0.9 to 1.8 in the others.
                       const float h = (row == 1 ? 1.6f : 0.9f) + rng.Range(0, 0.9f);
                       const vec3 lean(rng.Range(-16, 16), 0, rng.Range(-20, 20));
                       // The frame is at the spike's foot and the prism is raised by half its
                       // height, so the spike leans about its base instead of lifting off the
                       // ground.
                       m.Push({x, 0, z}, lean);
                       m.Prism({0, h * 0.5f, 0}, row == 1 ? 0.3f : 0.22f, h, 6, row == 1 ? P::Hot(P::kIce, 1.15f) : P::kIceDeep, 0.04f);
                       m.Pop();
                     }
                   for (int i = 0; i < 12; ++i)
                     m.Rock({-11 + 2.0f * static_cast<float>(i), 0.05f, rng.Range(-0.3f, 0.3f)}, {0.9f, 0.25f, 0.7f}, P::kWhite,
                            rng.Next(), 0.2f);
                 }),
                 Materials::Standard(), false);
  engine::SceneObject* wall = ModelKit::Node(*root, "mist", {0, 0, 0});
  ModelKit::Draw(*wall, MeshLibrary::Get("freeze.wall", [](LowPolyMesh& m) {
                   // Thick frost at the ground thinning upwards.
                   const float heights[] = {0, 1.2f, 3.2f};
                   // One alpha per band between two neighbouring heights, so `heights` needs one
                   // entry more than this.
                   const float alphas[] = {0.45f, 0.18f};
                   for (int band = 0; band < 2; ++band) {
                     const vec3 quad[4] = {{-12.5f, heights[band], 0}, {12.5f, heights[band], 0}, {12.5f, heights[band + 1], 0},
                                           {-12.5f, heights[band + 1], 0}};
                     // Keeps the ice colour and replaces its alpha. The face is turned to -z,
                     // towards the castle's side of the field.
                     m.Face(quad, vec4(P::kIce.r, P::kIce.g, P::kIce.b, alphas[band]), {0, 0, -1});
                   }
                 }),
                 Materials::Ghost(), false);
  // Five emitters at x = -10, -5, 0, 5 and 10, with the index in the name to tell them apart.
  for (int i = 0; i < 5; ++i) Effects::Create("freezeMist", *root, "freezeMist" + std::to_string(i))
                                 ->transform.SetLocalPosition({-10 + 5.0f * static_cast<float>(i), 0.6f, 0});
  return root;
}

}  // namespace art
