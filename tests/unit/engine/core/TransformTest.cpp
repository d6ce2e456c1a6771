/*
 * Checks parent and child placement, rotation conventions, sibling order and the exact arithmetic
 * of the transform hierarchy. The behavioural tests build small hierarchies in a fresh world and
 * compare vectors within a tolerance. The last two rebuild the expected matrix or quaternion from
 * plain glm calls and compare bit patterns instead, because float equality takes 0.0 and -0.0 for
 * the same value.
 */
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Probe.h"

using namespace coretest;
using glm::vec3;

namespace {
// The tolerance is absolute and applies to each component by itself, which suits the small
// coordinates used here.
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
  // The local offset (1, 0, 0) is scaled to (2, 0, 0), turned a quarter about y to (0, 0, -2),
  // then moved by the parent's (10, 0, 0).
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
    // Different angle triples can describe one rotation, so the angles read back need not equal
    // those set. Turning a vector of three unequal components by both quaternions compares the
    // rotations themselves.
    ExpectNear(engine::EulerToQuat(o->transform.EulerAngles()) * vec3(1, 2, 3), o->transform.Rotation() * vec3(1, 2, 3));
  }
}

TEST(Transform, ForwardIsPlusZAndLookAtTurnsToTheTarget) {
  TestWorld w;
  auto* o = w.Make("o");
  ExpectNear(o->transform.Forward(), {0, 0, 1});
  o->transform.LookAt({10, 0, 0});
  ExpectNear(o->transform.Forward(), {1, 0, 0});
  // Facing +x is a quarter turn about y, which carries the right axis from +x to -z.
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
  // Only the effective state follows the parent; the object's own flag stays set.
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_FALSE(o->ActiveInHierarchy());
}

TEST(Transform, CycleIsRefused) {
  TestWorld w;
  auto* a = w.Make("a");
  auto* b = w.Make("b", &a->transform);
  // b is already a's child, so this would close a loop; a must stay at the root.
  a->transform.SetParent(&b->transform);
  EXPECT_EQ(a->transform.Parent(), nullptr);
}

// The world matrix is the textbook composition to the last bit, signs of zero included: state
// hashes and recordings read positions made from it.
TEST(Transform, WorldMatrixIsTheCompositionBitForBit) {
  struct Pose {
    vec3 p;
    glm::quat r;
    vec3 s;
  };
  // Equal to 0 under ==, yet with the sign bit set, so it exposes a shortcut that drops a term
  // such as x + 0.
  const float nz = -0.0f;
  const Pose poses[] = {
      {{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
      {{nz, 1.5f, nz}, {1, nz, 0, nz}, {1, 1, 1}},
      {{0.3f, -2, 7}, engine::EulerToQuat({30, 0, 0}), {1, 1.015f, 1}},
      {{-0.14f, nz, 0}, engine::EulerToQuat({-165, 0, 8}), {-1, 2, 0.5f}},
      {{1e-20f, 3, -4}, engine::EulerToQuat({12, 200, -33}), {nz, 1, 1}},
      {{5, 0, 2}, glm::quat(0, 0, 1, 0), {3, 3, 3}},
  };
  auto local = [](const Pose& q) {
    // Applied to a point from right to left: scale, then rotation, then translation.
    return glm::translate(glm::mat4(1), q.p) * glm::mat4_cast(glm::normalize(q.r)) * glm::scale(glm::mat4(1), q.s);
  };
  auto bits = [](const glm::mat4& m) {
    std::array<std::uint32_t, 16> b{};
    // glm stores matrices by column, so i = 6 reads column 1, row 2.
    for (int i = 0; i < 16; ++i) b[i] = std::bit_cast<std::uint32_t>(m[i / 4][i % 4]);
    return b;
  };
  TestWorld w;
  auto* a = w.Make("a");
  auto* b = w.Make("b", &a->transform);
  auto* c = w.Make("c", &b->transform);
  for (const Pose& top : poses)
    for (const Pose& mid : poses)
      for (const Pose& leaf : poses) {
        // The same three objects serve each combination, so a world matrix left stale by the
        // previous pose would show as a mismatch.
        a->transform.SetLocalPose(top.p, top.r, top.s);
        b->transform.SetLocalPose(mid.p, mid.r, mid.s);
        c->transform.SetLocalPose(leaf.p, leaf.r, leaf.s);
        // C++ groups this product from the left, which makes it the parent's world matrix times
        // the child's local one. Grouping from the right could round differently in the last bits.
        EXPECT_EQ(bits(c->transform.LocalToWorld()), bits(local(top) * local(mid) * local(leaf)));
        EXPECT_EQ(bits(b->transform.LocalToWorld()), bits(local(top) * local(mid)));
      }
}

// A turn about one axis skips the other two's trigonometry and products: the same bits.
TEST(Transform, EulerToQuatAboutOneAxisIsTheFullProductBitForBit) {
  auto reference = [](vec3 d) {
    const vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0)) * glm::angleAxis(r.z, vec3(0, 0, 1));
  };
  auto bits = [](glm::quat q) {
    return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x),
                                        std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z)};
  };
  // Both zeros, denormals, whole turns and a huge angle, joined below by a sweep from -720 to
  // about 720 degrees.
  std::vector<float> angles{0.0f, -0.0f, 1e-45f, -1e-45f, 1e-30f, 90, 180, -180, 270, 360, 720, 1e30f};
  for (int i = 0; i < 4000; ++i) angles.push_back(-720.0f + 0.36013f * static_cast<float>(i));
  int mismatches = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (float a : angles) {
      vec3 d(0);
      d[axis] = a;
      // The increment runs for each mismatch, but only the first five are reported one by one.
      if (bits(engine::EulerToQuat(d)) != bits(reference(d)) && ++mismatches <= 5)
        ADD_FAILURE() << "axis " << axis << ", " << a << " degrees";
    }
  EXPECT_EQ(mismatches, 0);
  // A negative zero on an otherwise idle axis can change the signs in the product, so it is tried
  // beside turns about two and three axes.
  for (vec3 d : {vec3(-0.0f, 30, 0), vec3(12, 200, -33), vec3(8, -165, 0)}) EXPECT_EQ(bits(engine::EulerToQuat(d)), bits(reference(d)));
}
