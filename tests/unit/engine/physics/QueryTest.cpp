/*
 * Checks the layer table, raycasts, sphere overlaps and the handling of bad collider values in
 * scenes small enough to work out by hand. Many queries run before any step, so they also require
 * that new or changed colliders are visible to a query at once. Rejected input is checked twice
 * over: by the result, and by counting log entries that carry a fragment of the warning.
 */
#include <cmath>

#include <fmt/format.h>

#include "PhysicsFixture.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Tags.h"

using namespace physicstest;
using engine::BoxCollider;
using engine::Collider;
using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using engine::Ray;

namespace {

// A miss gets a name as well, so hits and misses can be compared in the same table of expected
// strings.
std::string NameOf(const Collider* c) { return c ? c->GetSceneObject().Name() : "nothing"; }

}  // namespace

TEST(Layers, TableNamesAndMasks) {
  engine::Log::SetEcho(false);
  // Starts from an empty log, so the count below covers this test's own warnings.
  engine::Log::Clear();
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ditch"), Layers::Ditch);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), Layers::IgnoreRaycast);
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Layers::LayerToName(Layers::Enemy), "Enemy");
  EXPECT_EQ(Layers::LayerToName(31), "");
  const LayerMask mask = Layers::Mask({"Ditch", "Enemy", "Nowhere"});
  EXPECT_EQ(mask, LayerMask::Of(Layers::Ditch) | LayerMask::Of(Layers::Enemy));
  // "Nowhere" was looked up twice above, by NameToLayer and by Mask, yet exactly one warning is
  // expected. The unknown name also adds no bit to the mask.
  EXPECT_EQ(engine::Log::Count("\"Nowhere\" is not in the layer table"), 1u);
  EXPECT_FALSE(Layers::DefaultRaycastLayers().Contains(Layers::IgnoreRaycast));
  EXPECT_FALSE(Layers::DefaultRaycastLayers().Contains(Layers::Wound));
  EXPECT_FALSE(Layers::DefaultRaycastLayers().Contains(Layers::Bullet));
  EXPECT_TRUE(Layers::DefaultRaycastLayers().Contains(Layers::Ground));
  // An index past the last layer is refused even by the full mask.
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
  EXPECT_TRUE(engine::Tags::IsKnown("FreezeActivator"));
  // A tag must match whole: the start of a known one is not enough.
  EXPECT_FALSE(engine::Tags::IsKnown("Freeze"));
}

// A dig ray straight down: a trigger spot on "Ditch" under a solid enemy on "Enemy".
struct DigScene : PhysicsWorldFixture {
  BoxCollider* spot;
  BoxCollider* enemy;
  DigScene() {
    // The size is a full extent, so the top face is at y = 0.1.
    spot = Box("spot", {0, 0, 0}, {1, 0.2f, 1}, true);
    spot->GetSceneObject().SetLayer(Layers::Ditch);
    // Spans y = 1.5 to 2.5, so a ray from y = 10 meets it before the spot.
    enemy = Box("enemy", {0, 2, 0}, {0.5f, 1, 0.5f}, false);
    enemy->GetSceneObject().SetLayer(Layers::Enemy);
  }
};

TEST(Raycast, MaskPicksTheLayerAndTriggersAreHit) {
  DigScene w;
  const Ray down{{0, 10, 0}, {0, -1, 0}};
  struct Case {
    LayerMask mask;
    const char* expected;
  };
  // The default mask sees both boxes and the nearer one wins. With only "Ditch" in the mask, the
  // ray passes through the enemy to the spot below.
  const Case cases[] = {
      {Layers::Mask({"Ditch"}), "spot"},
      {Layers::Mask({"Enemy"}), "enemy"},
      {Layers::DefaultRaycastLayers(), "enemy"},
      {Layers::Mask({"Ground"}), "nothing"},
  };
  for (const Case& c : cases) {
    auto hit = Physics::Raycast(down, Physics::kInfinity, c.mask);
    EXPECT_EQ(NameOf(hit ? hit->collider : nullptr), c.expected) << "mask " << c.mask.bits;
  }
  w.spot->GetSceneObject().SetLayer(Layers::IgnoreRaycast);
  w.enemy->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(down)) << "a disabled collider and the Ignore Raycast layer are not seen";
}

TEST(Raycast, HitCarriesPointNormalAndDistanceAndStopsAtMaxDistance) {
  DigScene w;
  // The direction has length 2 on purpose: the distance must still come out in world units, 10 -
  // 0.1 = 9.9, and not be halved.
  auto hit = Physics::Raycast({0.2f, 10, 0.1f}, {0, -2, 0}, 100, Layers::Mask({"Ditch"}));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.9f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 0.2f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0.1f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  // The same hit lies at 9.9, just beyond a limit of 9.8.
  EXPECT_FALSE(Physics::Raycast({0.2f, 10, 0.1f}, {0, -1, 0}, 9.8f, Layers::Mask({"Ditch"})));

  engine::SceneObject* ball = w.Make("ball", {10, 0, 0});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(2);
  // This ray starts inside the spot, which the mask leaves out. The ball of radius 2 at x = 10 is
  // met at x = 8, with the normal facing back along the ray.
  auto side = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 50, Layers::Mask({"Default"}));
  ASSERT_TRUE(side);
  EXPECT_EQ(NameOf(side->collider), "ball");
  EXPECT_NEAR(side->distance, 8.0f, 1e-3f);
  EXPECT_NEAR(side->normal.x, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {1, 0, 0}, 50, Layers::Mask({"Default"}))) << "starts inside the ball";
}

TEST(Raycast, SeesCollidersMovedSinceTheLastStep) {
  DigScene w;
  // Steps once so that the world already holds the old placement; the queries below must then
  // notice the move without another step.
  w.Step();
  w.spot->GetTransform().SetPosition({30, 0, 0});
  const LayerMask ditch = Layers::Mask({"Ditch"});
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, ditch));
  EXPECT_TRUE(Physics::Raycast({30, 10, 0}, {0, -1, 0}, 100, ditch));
  // Half the width is now 0.05, so x = 30.2 misses the box, though it lay within the former half
  // width of 0.5.
  w.spot->SetSize({0.1f, 0.2f, 0.1f});
  EXPECT_FALSE(Physics::Raycast({30.2f, 10, 0}, {0, -1, 0}, 100, ditch)) << "a shrunk box is seen at once too";
}

TEST(Raycast, AllHitsComeNearestFirst) {
  PhysicsWorldFixture w;
  // Created out of distance order, so creation order cannot pass for sorting. The near faces are
  // at x = 4.5, 9.5 and 14.5, and the limit of 12 drops wall3. Wall2 is a trigger and is still
  // listed.
  for (int i : {3, 1, 2}) w.Box(fmt::format("wall{}", i), {i * 5.0f, 0, 0}, {1, 4, 4}, i == 2);
  auto hits = Physics::RaycastAll(Ray{{0, 0, 0}, {1, 0, 0}}, 12);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(NameOf(hits[0].collider), "wall1");
  EXPECT_EQ(NameOf(hits[1].collider), "wall2");
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
}

TEST(Raycast, BadRayWarnsAndHitsNothing) {
  DigScene w;
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, nan, 0}, {0, -1, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, -1));
  EXPECT_TRUE(Physics::RaycastAll(Ray{{0, 10, 0}, {0, 0, 0}}).empty());
  // One warning for each bad call: zero direction, NaN origin, negative distance, and zero
  // direction again through RaycastAll.
  EXPECT_EQ(engine::Log::Count("do not make a ray"), 4u);
}

TEST(OverlapSphere, FindsTouchingCollidersOfTheMaskInCreationOrder) {
  PhysicsWorldFixture w;
  BoxCollider* far = w.Box("far", {6, 0, 0}, {1, 1, 1}, false);
  w.Box("zone", {-1, 0, 0}, {1, 1, 1}, true);
  BoxCollider* enemy = w.Box("enemy", {2, 0, 0}, {1, 1, 1}, false);
  enemy->GetSceneObject().SetLayer(Layers::Enemy);
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> n;
    for (Collider* c : found) n.push_back(NameOf(c));
    return n;
  };
  // From the origin the nearest faces are 0.5 away for the zone, 1.5 for the enemy and 5.5 for the
  // far box. Radius 2 therefore reaches two of them and radius 1.4 only the zone.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2)), (std::vector<std::string>{"zone", "enemy"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2, Layers::Mask({"Enemy"}))), (std::vector<std::string>{"enemy"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.4f)), (std::vector<std::string>{"zone"}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
  far->SetEnabled(false);
  EXPECT_TRUE(Physics::OverlapSphere({6, 0, 0}, 1).empty());
}

TEST(Collider, BadSizesWarnAndShrinkToATinyShape) {
  PhysicsWorldFixture w;
  BoxCollider* box = w.Box("crate", {0, 0, 0}, {1, 1, 1}, true);
  box->SetSize({-2, std::nanf(""), 3});
  // Each component is judged alone: the negative and the NaN become the minimum while 3 is kept,
  // and the whole call logs one warning.
  EXPECT_EQ(box->Size(), glm::vec3(Collider::kMinLength, Collider::kMinLength, 3));
  EXPECT_EQ(engine::Log::Count("BoxCollider on \"crate\": size"), 1u);
  auto* ball = w.Make("ball", {0, 0, 0})->AddComponent<engine::SphereCollider>();
  ball->SetRadius(-1);
  EXPECT_EQ(ball->Radius(), Collider::kMinLength);
  EXPECT_EQ(engine::Log::Count("SphereCollider on \"ball\": radius"), 1u);
  box->GetTransform().SetLocalScale({0, 0, 0});  // a legitimate state while a tween grows it
  w.Step(2);
  // The fragment is common to both earlier warnings, so a total still at 2 means the steps at zero
  // scale added none.
  EXPECT_EQ(engine::Log::Count("on \""), 2u) << "a zero scale is not a warning";
}

TEST(Collider, NotANumberPlacementLeavesThePhysicsUntilFixed) {
  Journal j;
  PhysicsWorldFixture w;
  w.Box("volume", {0, 0, 0}, {2, 2, 2}, true, &j);
  BoxCollider* lost = w.Box("lost", {0, 0, 0}, {1, 1, 1}, false);
  w.Step();
  lost->GetTransform().SetPosition({std::nanf(""), 0, 0});
  // A NaN position has to end the overlap like a departure, so the journal gets an exit here and a
  // fresh enter once the position is a number again.
  w.Step(2);
  EXPECT_EQ(Physics::RaycastAll(Ray{{0, 10, 0}, {0, -1, 0}}).size(), 1u) << "only the volume is left to hit";
  lost->GetTransform().SetPosition({0, 0, 0});
  w.Step();
  EXPECT_EQ(j, (Journal{"volume enter lost", "volume exit lost", "volume enter lost"}));
  // Two steps and a raycast ran while the position was NaN, but the warning is expected once.
  EXPECT_EQ(engine::Log::Count("is not a number; it takes no part"), 1u);
}
