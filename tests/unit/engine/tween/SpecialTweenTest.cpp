// Paths, jumps, punches, shakes and rotations.
#include <cmath>

#include "TweenWorld.h"
#include "engine/core/Random.h"
#include "engine/tween/KeyframeTween.h"

using namespace tweentest;
using engine::Ease;
using engine::Tween;
namespace Tweens = engine::Tweens;

namespace {

// Compares axis by axis, so a failure shows which component is off.
void ExpectVecNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

// Point 0 is the place where the path starts, so four waypoints away from the object give five
// numbers. When the object already stands on the first waypoint the two merge, leaving three legs
// and four numbers. Each route leg is one unit long, which at a steady speed puts the points at
// even frame distances.
TEST(PathTween, NumbersEachPointOnceAsItIsReached) {
  const glm::vec3 route[] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {2, 0, 2}};
  struct Case {
    const char* name;
    glm::vec3 start;
    float duration;
    // Entries read "point@frame". In the one-frame case each point passed must still be reported,
    // in order.
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Four unit-long legs over 1 s: one point every 15 frames.
      {"start away from the first waypoint", {0, 0, 0}, 1.0f, {"0@1", "1@15", "2@30", "3@45", "4@60"}},
      // Standing on the first waypoint: it is point 0, not counted twice.
      {"start on the first waypoint", {1, 0, 0}, 0.75f, {"0@1", "1@15", "2@30", "3@45"}},
      {"all in one frame", {0, 0, 0}, 1.0f / 60, {"0@1", "1@1", "2@1", "3@1", "4@1"}},
  };
  for (const Case& c : cases) {
    TweenWorld w;
    engine::SceneObject* plane = w.Make("plane");
    plane->transform.SetPosition(c.start);
    Journal().clear();
    Tweens::Path(plane->transform, {std::begin(route), std::end(route)}, c.duration)
        .SetEase(Ease::Linear)
        .OnWaypoint([](int i) { Note(std::to_string(i)); });
    w.Frames(30);
    // Half of the four units is two, which is the second waypoint. The other cases have different
    // timings, so the check is limited to this one.
    if (c.duration == 1.0f) ExpectVecNear(plane->transform.Position(), {1, 0, 1}, 1e-4f, c.name);  // half the distance
    w.Frames(30);
    EXPECT_EQ(Journal(), c.expected) << c.name;
    EXPECT_EQ(plane->transform.Position(), route[3]) << c.name;
  }
}

TEST(PathTween, CatmullRomCurvesThroughItsWaypoints) {
  TweenWorld w;
  engine::SceneObject* rock = w.Make("rock");
  std::vector<glm::vec3> reachedAt;
  Tweens::Path(rock->transform, {{2, 0, 2}, {4, 0, 0}}, 1.0f, engine::PathType::CatmullRom)
      .SetEase(Ease::Linear)
      .OnWaypoint([&](int) { reachedAt.push_back(rock->transform.Position()); });
  float farthestFromChord = 0;
  for (int i = 0; i < 30; ++i) {
    w.Frames(1);
    const glm::vec3 p = rock->transform.Position();
    // The straight first leg from the origin to (2, 0, 2) lies on x = z, and |x - z| / sqrt(2) is
    // the distance from that line.
    farthestFromChord = std::max(farthestFromChord, std::abs(p.x - p.z) / std::sqrt(2.0f));  // off the line x = z
  }
  w.Frames(30);
  ASSERT_EQ(reachedAt.size(), 3u);
  // A waypoint is reported in the frame that reaches or passes it, so the object may already be up
  // to one frame's travel beyond. The straight legs add up to about 5.7 units, hence the bound of
  // 6 over 60 frames.
  const float perFrame = 6.0f / 60;  // a generous bound on the distance of one frame
  EXPECT_LT(glm::length(reachedAt[1] - glm::vec3(2, 0, 2)), perFrame);
  EXPECT_GT(farthestFromChord, 0.1f);  // a curve, not the straight leg
  EXPECT_EQ(rock->transform.Position(), glm::vec3(4, 0, 0));
}

TEST(PathTween, LooksAheadOnlyWhenAsked) {
  TweenWorld w;
  engine::SceneObject* a = w.Make("a");
  engine::SceneObject* b = w.Make("b");
  Tweens::Path(a->transform, {{0, 0, 0}, {10, 0, 0}}, 1.0f).SetLookAhead(0.05f);
  Tweens::Path(b->transform, {{0, 0, 0}, {10, 0, 0}}, 1.0f);
  w.Frames(20);
  ExpectVecNear(a->transform.Forward(), {1, 0, 0}, 1e-4f);
  // Without look-ahead the path moves the object and leaves its rotation alone, so it still faces
  // along z.
  ExpectVecNear(b->transform.Forward(), {0, 0, 1}, 1e-6f);
  w.Frames(40);  // at the end there is nothing ahead: it keeps facing along the way
  ExpectVecNear(a->transform.Forward(), {1, 0, 0}, 1e-4f);
}

TEST(JumpTween, HopsAboveTheLineAndLandsOnTheEndPoint) {
  TweenWorld w;
  engine::SceneObject* one = w.Make("one");
  engine::SceneObject* two = w.Make("two");
  engine::SceneObject* parent = w.Make("parent");
  // The raised parent makes local and world positions differ, so a LocalJump that mixed them up
  // would miss its end point.
  parent->transform.SetPosition({0, 10, 0});
  engine::SceneObject* local = w.Make("local", &parent->transform);
  local->transform.SetLocalPosition({0, 15, 0});
  Tweens::Jump(one->transform, {4, 2, 0}, 6.0f, 1, 1.0f).SetEase(Ease::Linear);
  // Two hops share the one second: 30 frames each, with the top at frame 15 and the landing at
  // frame 30.
  Tweens::Jump(two->transform, {4, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
  Tweens::LocalJump(local->transform, {1, 0, 1}, 0.25f, 1, 0.35f);
  w.Frames(15);
  EXPECT_NEAR(two->transform.Position().y, 1.0f, 1e-5f);  // the top of the first hop
  w.Frames(15);
  // The line from y = 0 to y = 2 is at 1 halfway, and the jump height is added on top: 7.
  ExpectVecNear(one->transform.Position(), {2, 1 + 6, 0}, 1e-4f, "the top: 6 above the line");
  EXPECT_NEAR(two->transform.Position().y, 0.0f, 1e-5f);  // between the hops
  w.Frames(30);
  EXPECT_EQ(one->transform.Position(), glm::vec3(4, 2, 0));
  EXPECT_EQ(two->transform.Position(), glm::vec3(4, 0, 0));
  EXPECT_EQ(local->transform.LocalPosition(), glm::vec3(1, 0, 1));
}

TEST(PunchTween, PunchesOutAndComesToRestWhereItBegan) {
  TweenWorld w;
  engine::SceneObject* button = w.Make("button");
  // 0.4 s at vibrato 3 is two swings: out to the punch and back.
  Tweens::PunchScale(button->transform, glm::vec3(0.15f), 0.4f, 3, 1).SetEase(Ease::Linear).SetLoops(3);
  // 0.4 s is 24 frames, so the first swing is fully out after 12. Three loops end at frame 72, and
  // the scale must then be exactly 1, with nothing left over from the swings.
  w.Frames(12);
  ExpectVecNear(button->transform.LocalScale(), glm::vec3(1.15f), 1e-5f);
  w.Frames(60);
  EXPECT_EQ(button->transform.LocalScale(), glm::vec3(1));

  // Vibrato 10 over one second gives ten swings and so eleven offsets, the first and last at rest.
  const auto offsets = engine::KeyframeTween::PunchOffsets({0, 1, 0}, 10, 0.5f, 1.0f);
  ASSERT_EQ(offsets.size(), 11u);
  EXPECT_EQ(offsets[1].y, 1.0f);
  EXPECT_LT(offsets[2].y, 0.0f);
  EXPECT_NEAR(offsets[2].y, -0.5f * 8 / 9, 1e-6f);  // the swing back: elasticity times the fading reach
  // Outward and backward swings alternate, and the backward ones are shortened by the elasticity,
  // so each is compared with the one two places earlier, on the same side. The final rest at zero
  // is left out.
  for (std::size_t i = 3; i + 1 < offsets.size(); ++i) EXPECT_LT(std::abs(offsets[i].y), std::abs(offsets[i - 2].y));
  EXPECT_EQ(offsets.front(), glm::vec3(0));
  EXPECT_EQ(offsets.back(), glm::vec3(0));
}

TEST(ShakeTween, IsTheSameForTheSameSeedAndStaysWithinItsStrength) {
  auto track = [](std::uint32_t seed, glm::vec3 strength) {
    TweenWorld w;
    // Seeded just before the tween is made, so that each run draws the same numbers for the same
    // seed. Other random draws added before the shake would change the track.
    engine::Random::Seed(seed);
    engine::SceneObject* camera = w.Make("camera");
    camera->transform.SetLocalPosition({0, 5, -10});
    Tweens::ShakePosition(camera->transform, 1.25f, strength, 8, 5).SetEase(Ease::OutCubic);
    std::vector<glm::vec3> offsets;
    // 75 frames are the whole 1.25 s, so the last offset is the one at rest.
    for (int i = 0; i < 75; ++i) {
      w.Frames(1);
      offsets.push_back(camera->transform.LocalPosition() - glm::vec3(0, 5, -10));
    }
    return offsets;
  };
  const auto first = track(7, glm::vec3(5));
  EXPECT_EQ(first, track(7, glm::vec3(5)));
  EXPECT_NE(first, track(8, glm::vec3(5)));
  float largest = 0;
  for (glm::vec3 o : first) {
    // The strength bounds each axis separately; the full length may be greater, up to 5 * sqrt(3).
    for (int a = 0; a < 3; ++a) EXPECT_LE(std::abs(o[a]), 5.0f + 1e-4f);
    largest = std::max(largest, glm::length(o));
  }
  // Rules out a shake that passes the bound by hardly moving.
  EXPECT_GT(largest, 2.0f);
  ExpectVecNear(first.back(), glm::vec3(0), 1e-5f, "back at rest");

  // An axis with zero strength stays exactly still.
  for (glm::vec3 o : track(3, {0, 0.4f, 0})) EXPECT_EQ(glm::vec2(o.x, o.z), glm::vec2(0));
}

TEST(ShakeTween, RotationShakesAboutTheStartAndReturnsToIt) {
  TweenWorld w;
  engine::SceneObject* camera = w.Make("camera");
  camera->transform.SetLocalEulerAngles({30, 0, 0});
  const glm::quat start = camera->transform.LocalRotation();
  Tweens::ShakeRotation(camera->transform, 0.3f, 1.0f, 1, 10).SetEase(Ease::Linear);
  w.Frames(9);
  // The turn from the start to the current rotation, whatever its axis.
  const float turned = glm::degrees(glm::angle(glm::inverse(start) * camera->transform.LocalRotation()));
  EXPECT_GT(turned, 0.5f);
  // One degree on each of three axes combines to about sqrt(3) = 1.73 degrees at most; the rest is
  // slack for rounding.
  EXPECT_LT(turned, std::sqrt(3.0f) + 0.01f);
  w.Frames(9);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(camera->transform.LocalRotation(), start)), 1.0f, 1e-6f);
}

TEST(RotationTween, TurnsTheShortWayOrThroughFullTurnsOrToFaceAPoint) {
  TweenWorld w;
  engine::SceneObject *a = w.Make("a"), *b = w.Make("b"), *c = w.Make("c"), *d = w.Make("d");
  c->transform.SetPosition({1, 0, 1});
  d->transform.SetPosition({1, 0, 1});
  Tweens::Rotate(a->transform, glm::vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
  // Euler mode runs through the angles themselves. Taken the short way, a turn of 360 degrees
  // would be no turn at all.
  Tweens::LocalRotate(b->transform, glm::vec3(0, 0, 360), 1.0f, engine::RotateMode::Euler).SetRelative().SetEase(
      Ease::Linear);
  Tweens::LookAt(c->transform, {4, 0, 4}, 0.5f);
  // The point lies three units to the side and three up. With the Y constraint the height is
  // ignored, so the object ends facing straight along x.
  Tweens::LookAt(d->transform, {4, 3, 1}, 0.5f, engine::AxisConstraint::Y);
  w.Frames(15);
  ExpectVecNear(b->transform.Right(), {0, 1, 0}, 1e-4f, "a quarter of the full turn");
  w.Frames(15);
  const float s = std::sqrt(0.5f);
  // 270 degrees is reached the short way as -90, so halfway is -45. Going through +135 would give
  // (s, 0, -s) instead.
  ExpectVecNear(a->transform.Forward(), {-s, 0, s}, 1e-4f, "half of -90 degrees, not of +270");
  ExpectVecNear(b->transform.Right(), {-1, 0, 0}, 1e-4f, "half the full turn");
  ExpectVecNear(c->transform.Forward(), {s, 0, s}, 1e-4f);
  ExpectVecNear(d->transform.Forward(), {1, 0, 0}, 1e-4f, "turned about the vertical only");
  w.Frames(30);
  ExpectVecNear(a->transform.Forward(), {-1, 0, 0}, 1e-4f);
  ExpectVecNear(b->transform.Right(), {1, 0, 0}, 1e-4f);
}
