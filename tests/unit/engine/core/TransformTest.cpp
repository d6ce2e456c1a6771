#include <glm/gtc/epsilon.hpp>

#include "Probe.h"

using namespace coretest;
using glm::vec3;

namespace {
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                      << b.y << "," << b.z;
}
}  // namespace

TEST(Transform, ChildFollowsParentPlacement) {
  TestWorld w;
  auto* parent = w.Make("p");
  auto* child = w.Make("c", &parent->transform);
  child->transform.SetLocalPosition({1, 0, 0});
  parent->transform.SetPosition({10, 0, 0});
  parent->transform.SetEulerAngles({0, 90, 0});
  parent->transform.SetLocalScale(vec3(2));
  ExpectNear(child->transform.Position(), {10, 0, -2});
  ExpectNear(child->transform.LossyScale(), vec3(2));
}

TEST(Transform, SetParentKeepsWorldPlacementByDefault) {
  TestWorld w;
  auto* parent = w.Make("p");
  parent->transform.SetPosition({5, 1, 2});
  parent->transform.SetEulerAngles({0, 45, 0});
  auto* o = w.Make("o");
  o->transform.SetPosition({1, 2, 3});
  o->transform.SetParent(&parent->transform);
  ExpectNear(o->transform.Position(), {1, 2, 3});
  o->transform.SetParent(nullptr, false);
  ExpectNear(o->transform.Position(), o->transform.LocalPosition());
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (vec3 e : {vec3(0, 90, 0), vec3(30, 45, 10), vec3(0, 0, 270), vec3(80, 200, 0)}) {
    TestWorld w;
    auto* o = w.Make("o");
    o->transform.SetEulerAngles(e);
    ExpectNear(engine::EulerToQuat(o->transform.EulerAngles()) * vec3(1, 2, 3), o->transform.Rotation() * vec3(1, 2, 3));
  }
}

TEST(Transform, ForwardIsPlusZAndLookAtTurnsToTheTarget) {
  TestWorld w;
  auto* o = w.Make("o");
  ExpectNear(o->transform.Forward(), {0, 0, 1});
  o->transform.LookAt({10, 0, 0});
  ExpectNear(o->transform.Forward(), {1, 0, 0});
  ExpectNear(o->transform.Right(), {0, 0, -1});
}

TEST(Transform, SiblingOrderAndLastSibling) {
  TestWorld w;
  auto* root = w.Make("root");
  auto* a = w.Make("a", &root->transform);
  auto* b = w.Make("b", &root->transform);
  EXPECT_EQ(a->transform.SiblingIndex(), 0u);
  a->transform.SetAsLastSibling();
  EXPECT_EQ(root->transform.Child(0), &b->transform);
  EXPECT_EQ(a->transform.SiblingIndex(), 1u);
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivatesTheSubtree) {
  TestWorld w;
  auto* off = w.Make("off");
  off->SetActive(false);
  auto* o = w.Make("o");
  o->transform.SetParent(&off->transform);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_FALSE(o->ActiveInHierarchy());
}

TEST(Transform, CycleIsRefused) {
  TestWorld w;
  auto* a = w.Make("a");
  auto* b = w.Make("b", &a->transform);
  a->transform.SetParent(&b->transform);
  EXPECT_EQ(a->transform.Parent(), nullptr);
}
