/*
 * Builds art models into the fixture's scene and checks the sizes, meshes, child objects,
 * materials and starting states that code driving the models depends on. Models are built through
 * art::Models, parts are found by name or child index, and shape is measured with
 * arttest::ForEachTriangle and WorldExtent. ASSERT guards many pointers and counts that later
 * lines use, while EXPECT lets one run report several faults. The body renderer test also edits a
 * built model and steps frames, because parts catch up with their body only when a frame runs.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "art/Models.h"
#include "art/models/BodyRenderers.h"
#include "art/models/Materials.h"
#include "art/models/ModelKit.h"
#include "art/models/PowerupModels.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using arttest::ArtTest;
using arttest::WorldExtent;
using engine::MeshRenderer;
using engine::SceneObject;

namespace {

SceneObject* Child(const SceneObject& root, std::string_view name) { return art::ModelKit::Find(root, name); }

// The area-weighted mean colour of everything a model draws: what its look is at a glance.
glm::vec3 MeanColor(const SceneObject& root) {
  // Colours are weighted by triangle area, so a large plain surface counts for more than a finely
  // divided small one. Each channel is capped at 1 first, which keeps an overbright glow from
  // outweighing its real size.
  glm::vec3 sum(0);
  float area = 0;
  for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
    arttest::ForEachTriangle(*r->mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3, glm::vec4 color) {
      // Half the length of the edges' cross product is the triangle's area: perpendicular edges of
      // 2 and 3 give 0.5 * 6 = 3. A collapsed triangle weighs nothing.
      const float k = 0.5f * glm::length(glm::cross(b - a, c - a));
      sum += glm::vec3(glm::min(color, glm::vec4(1))) * k;
      area += k;
    });
  // With no drawn area the sum is still zero, so black comes back instead of a division by zero.
  return area > 0 ? sum / area : sum;
}

}  // namespace

TEST_F(ArtTest, EveryModelBuildsDrawableOutwardFacingMeshes) {
  for (const std::string& name : art::Models::Names()) {
    SceneObject* root = art::Models::Build(name, Scene());
    ASSERT_NE(root, nullptr) << name;
    const auto renderers = root->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty()) << name;
    for (const MeshRenderer* r : renderers) {
      // This has to stop the test, since the lines below read through the mesh pointer.
      ASSERT_TRUE(r->mesh && r->GetMaterial()) << name;
      EXPECT_TRUE(r->mesh->IsDrawable()) << name << " / " << r->mesh->name << ": " << r->mesh->Problem();
      int inverted = 0;
      arttest::ForEachTriangle(*r->mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, glm::vec4) {
        // The cross product gives the side a triangle faces by its winding, which must agree with
        // the stored normal. For a = (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1); swapping b
        // and c flips it. A zero-area triangle gives 0 and is counted as inverted too.
        if (glm::dot(glm::cross(b - a, c - a), n) <= 0) ++inverted;
      });
      EXPECT_EQ(inverted, 0) << name << " / " << r->mesh->name << ": winding against the normal";
    }
    EXPECT_EQ(root->transform.Position(), glm::vec3(0)) << name;
  }
  // Checked once after all models are built, so a single warning from one of them fails the test.
  EXPECT_EQ(engine::Log::Count("Warning"), 0u);
}

TEST_F(ArtTest, RiggedBodiesHaveEveryPartTheirClipsMove) {
  // A copy of the kinds, extended with the two other bodies that carry an animator.
  std::vector<std::string> rigged = art::Models::EnemyKinds();
  rigged.push_back("GIANT");
  rigged.push_back("Guard");
  for (const std::string& name : rigged) {
    SceneObject* root = art::Models::Build(name, Scene());
    auto* animator = root->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << name;
    ASSERT_NE(animator->Controller(), nullptr) << name;
    engine::Rig rig;
    // Bind returns the part names it could not find under the root, so an empty result means each
    // name the controller lists has an object to move.
    EXPECT_TRUE(rig.Bind(root->transform, animator->Controller()->PartNames()).empty()) << name << " misses rig parts";
    EXPECT_EQ(art::Models::BulletPoints(*root).size(), 3u) << name;
    EXPECT_NE(art::Models::BodyRenderer(*root), nullptr) << name;
  }
  SceneObject* guard = art::Models::Guard(Scene());
  SceneObject* muzzle = Child(*guard, "muzzle");
  ASSERT_NE(muzzle, nullptr);
  // Level with the shoulders and ahead of the guard, pointing forwards.
  EXPECT_GT(muzzle->transform.Position().z, 1.0f);
  EXPECT_NEAR(muzzle->transform.Position().y, 1.3f, 0.2f);
  // Forward has length 1, so a z of 0.95 allows the muzzle to point at most about 18 degrees away
  // from straight ahead.
  EXPECT_GT(muzzle->transform.Forward().z, 0.95f);
}

TEST_F(ArtTest, EnemyKindsAreHumanSizedAndTellApartTheGiantIsThreeTimesTaller) {
  std::map<std::string, glm::vec3> looks;
  float total = 0;
  for (const std::string& kind : art::Models::EnemyKinds()) {
    SceneObject* enemy = art::Models::Enemy(kind, Scene());
    const float height = WorldExtent(*enemy).Height();
    EXPECT_GT(height, 1.6f) << kind;
    EXPECT_LT(height, 2.3f) << kind;
    // Height alone would not notice a body that floats or sinks, so the lowest point is checked on
    // its own.
    EXPECT_NEAR(WorldExtent(*enemy).lo.y, 0, 0.06f) << kind << " should stand on the ground";
    total += height;
    looks[kind] = MeanColor(*enemy);
  }
  // The a < b test visits each pair once and skips a kind paired with itself, whose distance of 0
  // would fail. The limit of 0.08 is a distance in RGB: a difference of 0.05 in all three channels
  // gives about 0.087 and passes, but in one channel alone it fails.
  for (const auto& [a, colorA] : looks)
    for (const auto& [b, colorB] : looks)
      if (a < b) {
        EXPECT_GT(glm::length(colorA - colorB), 0.08f) << a << " and " << b << " look alike";
      }
  const float mean = total / static_cast<float>(art::Models::EnemyKinds().size());
  const float giant = WorldExtent(*art::Models::Boss(Scene())).Height();
  // The giant is measured against the average enemy, so the limits move with the enemies: at a
  // mean height of 1.9 it must be between 4.94 and 6.46 tall.
  EXPECT_GT(giant / mean, 2.6f);
  EXPECT_LT(giant / mean, 3.4f);
}

// The two entry points treat an unknown name differently: Enemy logs it and hands back a BASIC
// body, while Build logs it and returns null, so callers of Build must check.
TEST_F(ArtTest, UnknownNamesAreReportedAndGiveSafeResults) {
  SceneObject* fallback = art::Models::Enemy("DRAGON", Scene());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->Name(), "BASIC");
  EXPECT_EQ(engine::Log::Count("no enemy kind \"DRAGON\""), 1u);
  EXPECT_EQ(art::Models::Build("Spaceship", Scene()), nullptr);
  EXPECT_EQ(engine::Log::Count("no model named \"Spaceship\""), 1u);
}

// The game swaps, hides and fades only the body renderer; every part must follow it.
TEST_F(ArtTest, BodyPartsFollowTheBodyRenderer) {
  SceneObject* enemy = art::Models::Enemy("ROBOT", Scene());
  MeshRenderer* body = art::Models::BodyRenderer(*enemy);
  ASSERT_NE(body, nullptr);
  auto* group = enemy->GetComponent<art::BodyRenderers>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Members().size(), 6u);

  body->SetMaterial(art::Materials::EnemyIce());
  engine::MaterialPropertyBlock block;
  block.SetFloat("_PassingtoColorA", 0.5f);
  body->SetPropertyBlock(block);
  // Only the body was changed above; the members take over its material and property block when
  // this frame runs.
  Frames(1);
  for (const auto& member : group->Members()) {
    // Compared by pointer, so EnemyIce must return the same shared material on each call.
    EXPECT_EQ(member->GetMaterial(), art::Materials::EnemyIce());
    EXPECT_FLOAT_EQ(member->PropertyBlock().GetFloat("_PassingtoColorA"), 0.5f);
  }
  body->SetEnabled(false);
  Frames(1);
  for (const auto& member : group->Members()) EXPECT_FALSE(member->Enabled());
  body->SetEnabled(true);
  // The property block is left alone here, so the body still holds 0.5, which the checks at the
  // end of this test count on.
  body->SetMaterial(art::Materials::EnemyDefault());
  Frames(1);
  for (const auto& member : group->Members()) {
    EXPECT_TRUE(member->Enabled());
    EXPECT_EQ(member->GetMaterial(), art::Materials::EnemyDefault());
  }
  // A member changed from outside, in any one part of its look, while the body stays as it was
  // is put back in the next late frame, values included; also one whose object was inactive.
  MeshRenderer* arm = group->Members()[2].Get();
  // The value 0.9 differs from the body's 0.5, so a block that was not put back shows up.
  engine::MaterialPropertyBlock stray;
  stray.SetFloat("_PassingtoColorA", 0.9f);
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"block", [&] { arm->SetPropertyBlock(stray); }},
      {"material", [&] { arm->SetMaterial(art::Materials::EnemyIce()); }},
      {"enabled", [&] { arm->SetEnabled(false); }},
      {"enabled while inactive",
       [&] {
         // The flag changes while the object is inactive, and the object is active again before
         // the next frame, so the repair cannot rely on having seen the object switched off.
         arm->GetSceneObject().SetActive(false);
         arm->SetEnabled(false);
         arm->GetSceneObject().SetActive(true);
       }},
  };
  for (const auto& [what, edit] : edits) {
    // The frame before the edit lets the group settle, so the change is made to a part that
    // already matches; the frame after it is the one that must repair it.
    Frames(1);
    edit();
    Frames(1);
    EXPECT_TRUE(arm->Enabled()) << what;
    EXPECT_EQ(arm->GetMaterial(), art::Materials::EnemyDefault()) << what;
    EXPECT_FLOAT_EQ(arm->PropertyBlock().GetFloat("_PassingtoColorA"), 0.5f) << what;
  }
}

TEST_F(ArtTest, BodyMaterialsCarryTheShaderValuesTheGameDrives) {
  auto normal = art::Materials::EnemyDefault();
  EXPECT_EQ(normal->shader, engine::ShaderKind::FadeToColor);
  // The fallback of -1 tells a missing value apart from a stored 0.
  EXPECT_FLOAT_EQ(normal->GetFloat("_PassingtoColorA", -1), 0);
  EXPECT_TRUE(normal->HasColor("_PassingColor"));
  auto ice = art::Materials::EnemyIce();
  EXPECT_NE(ice, normal);
  EXPECT_GT(ice->color.b, ice->color.r) << "the frozen look is blue";
  // Each bomber dissolves on its own.
  SceneObject* a = art::Models::BalloonBomber(Scene());
  SceneObject* b = art::Models::BalloonBomber(Scene());
  auto* envelopeA = Child(*a, "balloon")->GetComponent<MeshRenderer>();
  auto* envelopeB = Child(*b, "balloon")->GetComponent<MeshRenderer>();
  EXPECT_EQ(envelopeA->GetMaterial()->shader, engine::ShaderKind::Dissolve);
  EXPECT_FLOAT_EQ(envelopeA->GetMaterial()->GetFloat("_DissolveAmount", -1), 1);
  // Unlike the shared enemy materials, these must be two objects, or writing _DissolveAmount for
  // one bomber would change the other.
  EXPECT_NE(envelopeA->GetMaterial(), envelopeB->GetMaterial());
}

// Turned to the angles the game uses when the base falls, both wings swing into the castle,
// away from the enemies at larger z.
TEST_F(ArtTest, GateWingsSwingInwards) {
  SceneObject* base = art::Models::AllyBase(Scene());
  for (const char* wing : {"leftGate", "rightGate"}) {
    SceneObject* gate = Child(*base, wing);
    ASSERT_NE(gate, nullptr) << wing;
    // Taken before the turn, because WorldExtent measures the gate as it stands now.
    const float closedFront = WorldExtent(*gate).hi.z;
    const float hinge = gate->transform.Position().x;
    EXPECT_NEAR(std::abs(hinge), 2.0f, 1e-4f);
    // The middle of the closed wing lies nearer to x = 0 than its hinge: a wing from 0 to 2 has
    // its middle at 1, inside a hinge at 2.
    EXPECT_LT(std::abs(WorldExtent(*gate).lo.x + WorldExtent(*gate).hi.x) * 0.5f, std::abs(hinge)) << wing << " reaches into the opening";
    // The wings mirror each other, so the angles have opposite signs. A yaw of 80 moves a point 2
    // along +x to z = -2 * sin(80) = -1.97, beyond the 1.5 asked for below; -80 does the same for
    // a point along -x.
    gate->transform.SetLocalEulerAngles({0, std::string_view(wing) == "leftGate" ? 80.0f : -80.0f, 0});
    const arttest::Extent open = WorldExtent(*gate);
    EXPECT_LT(open.lo.z, gate->transform.Position().z - 1.5f) << wing;
    EXPECT_LE(open.hi.z, closedFront + 0.05f) << wing;
  }
}

TEST_F(ArtTest, DrawnObstaclesHaveTheRemovalEffectFirstAndFourPieces) {
  for (const char* name : {"SandBag", "RazorWire"}) {
    SceneObject* segment = art::Models::Build(name, Scene());
    // The children are read by index below, so the count must hold first: child 0 is the effect, 1
    // to 4 are the pieces.
    ASSERT_EQ(segment->transform.ChildCount(), 5u) << name;
    SceneObject& effect = segment->transform.Child(0)->GetSceneObject();
    EXPECT_FALSE(effect.ActiveSelf()) << name;
    for (std::size_t i = 1; i <= 4; ++i) {
      SceneObject& piece = segment->transform.Child(i)->GetSceneObject();
      EXPECT_TRUE(piece.ActiveSelf()) << name << " piece " << i;
      EXPECT_NE(piece.GetComponent<MeshRenderer>(), nullptr) << name << " piece " << i;
    }
    // Pieces lie along the segment's z axis, the way a drawn line turns it.
    const arttest::Extent e = WorldExtent(*segment);
    EXPECT_GT(e.hi.z - e.lo.z, e.hi.x - e.lo.x) << name;
  }
}

TEST_F(ArtTest, DitchSpotShowsItsWaterOnlyWhenOpen) {
  SceneObject* ditch = art::Models::DitchSpot(Scene());
  for (const char* part : {"pit", "ground", "obstacleControl"}) EXPECT_NE(Child(*ditch, part), nullptr) << part;
  EXPECT_FALSE(Child(*ditch, "obstacleControl")->ActiveSelf());
  const arttest::Extent lid = WorldExtent(*Child(*ditch, "ground"));
  EXPECT_NEAR(lid.hi.y, 0.02f, 0.02f) << "the closed lid is level with the ground";
  EXPECT_LE(lid.hi.x - lid.lo.x, 1.0f);
}

TEST_F(ArtTest, MissileRackHoldsOnlyItsEightMissiles) {
  SceneObject* launcher = art::Models::MissileLauncher(Scene());
  SceneObject* rack = Child(*launcher, "missileLauncherMain");
  ASSERT_NE(rack, nullptr);
  EXPECT_FLOAT_EQ(rack->transform.LocalPosition().y, art::PowerupModels::kRackLowered);
  // The rack may hold nothing but missiles, because a child's index doubles as the missile's
  // number: child 0 is missile0, child 1 is missile1.
  ASSERT_EQ(rack->transform.ChildCount(), static_cast<std::size_t>(art::PowerupModels::kMissiles));
  for (std::size_t i = 0; i < rack->transform.ChildCount(); ++i) {
    SceneObject& missile = rack->transform.Child(i)->GetSceneObject();
    EXPECT_EQ(missile.Name(), "missile" + std::to_string(i));
    auto* trail = missile.GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    // Trail and blast both start switched off, so a loaded rack shows neither.
    EXPECT_FALSE(trail->Enabled());
    SceneObject* blast = Child(missile, "explosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_FALSE(blast->ActiveSelf());
    EXPECT_NE(blast->GetComponent<engine::ParticleSystem>(), nullptr);
    // The missile points up its own y axis (the game turns that axis along the flight).
    const auto* mesh = missile.GetComponent<MeshRenderer>()->mesh.get();
    EXPECT_GT(mesh->BoundsMax().y, 1.0f);
    EXPECT_LT(std::abs(mesh->BoundsMax().x), 0.5f);
  }
}

TEST_F(ArtTest, BattlefieldGroundIsCutWhereTheDitchesAre) {
  // Each hole is a centre and a full size in x and z, so the first one spans x -1.25 to 1.25 and z
  // 18.75 to 21.25.
  const art::GroundHole holes[] = {{{0, 20}, {2.5f, 2.5f}}, {{-6.3f, 31.1f}, {2.5f, 2.5f}}};
  SceneObject* field = art::Models::Battlefield(Scene(), holes);
  const auto* ground = Child(*field, "ground")->GetComponent<MeshRenderer>()->mesh.get();
  SceneObject* plain = art::Models::Battlefield(Scene());
  const auto* whole = Child(*plain, "ground")->GetComponent<MeshRenderer>()->mesh.get();
  // Tells whether ground lies at a point seen from above. The point's y stands for world z.
  auto covered = [](const engine::Mesh& mesh, glm::vec2 point) {
    bool hit = false;
    arttest::ForEachTriangle(mesh, [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n, glm::vec4) {
      // Only upward-facing triangles starting at height 0 count as ground; slopes, walls and
      // sunken surfaces are passed over.
      if (n.y < 0.99f || a.y != 0) return;
      auto side = [](glm::vec3 p, glm::vec3 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.z) - (q.z - p.z) * (r.x - p.x); };
      const float d1 = side(a, b, point), d2 = side(b, c, point), d3 = side(c, a, point);
      // The point is inside when it lies on the same side of all three edges, whichever way the
      // triangle winds. For corners (0,0), (1,0), (0,1) and point (0.25, 0.25) the sides are 0.25,
      // 0.5 and 0.25. Zero is accepted, so a point on an edge shared by two triangles is not lost.
      if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) hit = true;
    });
    return hit;
  };
  for (const auto& h : holes) {
    // The uncut field is the control: it shows that the ground is missing below because of the
    // hole and not for another reason.
    EXPECT_TRUE(covered(*whole, h.center));
    EXPECT_FALSE(covered(*ground, h.center));
    // This pair brackets the hole's corner. Half the size is 1.25, so 0.45 * 2.5 = 1.125 is still
    // inside and 0.55 * 2.5 = 1.375 is already on solid ground.
    EXPECT_FALSE(covered(*ground, h.center + h.size * 0.45f));
    EXPECT_TRUE(covered(*ground, h.center + h.size * 0.55f));
  }
  // The moat is open water beside the causeway, and the causeway is solid.
  EXPECT_FALSE(covered(*ground, {10, 4.3f}));
  EXPECT_TRUE(covered(*ground, {0, 4.3f}));
}
