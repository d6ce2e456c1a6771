/*
 * Checks the camera's conversions between world points, screen points and rays, and the choice of
 * the main camera. Screen points are in pixels with y growing downwards, and their z is the depth
 * along the view axis, which is what lets a screen point be turned back into a world point. The
 * conversions read the window size from Input, so resizing the window changes the results of an
 * existing camera.
 */
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "RenderTestScene.h"

using engine::Camera;
using rendertest::RenderTestScene;

namespace {

// The expected pixels hold for a window of this size, so it has to agree with the size in force
// when a test starts.
constexpr float kWidth = 540, kHeight = 960;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

// A camera at the origin looking along +z with a 60 degree vertical view: the edges of the
// window are where tan(30 degrees) puts them, +x is on the right and +y at the top.
TEST(Camera, WorldToScreenPointOfKnownPoints) {
  RenderTestScene t;
  Camera* camera = t.AddCamera({0, 0, 0}, {0, 0, 0});
  // Half the height of the view at depth 10 is tan(30 degrees) * 10, about 5.77; times the aspect
  // 540 / 960, half the width is about 3.25.
  const float halfHeight = std::tan(glm::radians(30.0f)) * 10;
  const float halfWidth = halfHeight * kWidth / kHeight;
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
    const char* what;
  } cases[] = {
      {{0, 0, 10}, {kWidth / 2, kHeight / 2, 10}, "centre"},
      {{halfWidth, 0, 10}, {kWidth, kHeight / 2, 10}, "right edge"},
      {{-halfWidth, 0, 10}, {0, kHeight / 2, 10}, "left edge"},
      {{0, halfHeight, 10}, {kWidth / 2, 0, 10}, "top edge (y down on screen)"},
      {{halfWidth / 2, -halfHeight / 2, 10}, {kWidth * 0.75f, kHeight * 0.75f, 10}, "lower right quarter"},
      {{0, 0, 20}, {kWidth / 2, kHeight / 2, 20}, "farther on the axis"},
  };
  for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f, c.what);
  // Depth keeps its sign, so callers can tell a point behind the camera from one in front by z
  // alone.
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";
}

TEST(Camera, FollowsItsTransformAndTheWindowSize) {
  RenderTestScene t;
  Camera* camera = t.AddCamera({3, 12, -9}, {3, 0, 6});
  // The offset is (0, -12, 15), so the depth is about 19.2. It equals the full distance only
  // because the point lies on the view axis.
  ExpectNear(camera->WorldToScreenPoint({3, 0, 6}), {kWidth / 2, kHeight / 2, glm::length(glm::vec3(0, 12, 15))},
             1e-2f, "the looked-at point is the centre");
  // A point to the camera's right (world +x when looking along +z) is on the right half.
  EXPECT_GT(camera->WorldToScreenPoint({5, 0, 6}).x, kWidth / 2);
  engine::Input::SetWindowSize({1000, 500});
  ExpectNear(camera->WorldToScreenPoint({3, 0, 6}), {500, 250, glm::length(glm::vec3(0, 12, 15))}, 1e-2f,
             "after a resize");
}

// With a reference aspect, a window narrower than it keeps the reference's width in view (the
// vertical view widens); a wider one keeps the vertical view and sees more at the sides.
TEST(Camera, AReferenceAspectKeepsTheViewAtLeastThatWide) {
  RenderTestScene t;
  Camera* camera = t.AddCamera({0, 0, 0}, {0, 0, 0});
  camera->referenceAspect = kWidth / kHeight;
  const float halfWidth = std::tan(glm::radians(30.0f)) * 10 * kWidth / kHeight;
  // Two windows narrower than the reference aspect of 0.5625, then one exactly equal to it. At 540
  // by 1170 the half height has to grow from 5.77 to about 7.04 at depth 10, a vertical view of
  // about 70 degrees, for the same half width to touch the right edge.
  for (glm::vec2 window : {glm::vec2(540, 1170), glm::vec2(360, 800), glm::vec2(540, 960)}) {
    engine::Input::SetWindowSize(window);
    EXPECT_NEAR(camera->WorldToScreenPoint({halfWidth, 0, 10}).x, window.x, 1e-2f) << window.y;
    const glm::vec3 back = camera->ScreenToWorldPoint({window.x, window.y / 2, 10});
    EXPECT_NEAR(back.x, halfWidth, 1e-3f) << window.y;
  }
  // Wider than the reference: the 60 degrees stay, so the top edge is still where tan(30 degrees)
  // puts it.
  engine::Input::SetWindowSize({1920, 1080});
  EXPECT_NEAR(camera->EffectiveFieldOfView(), 60, 1e-4f);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, std::tan(glm::radians(30.0f)) * 10, 10}).y, 0, 1e-2f);
}

TEST(Camera, ScreenPointToRayRoundTripsThroughTheCentreAndTheCorners) {
  RenderTestScene t;
  Camera* camera = t.AddCamera({-4, 15, -20}, {2, 0, 5});
  // Differs from the 60 degrees the other tests work with, so a fixed angle in either direction of
  // the conversion would show up.
  camera->fieldOfView = 45;
  const glm::vec2 points[] = {{kWidth / 2, kHeight / 2}, {0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight},
                              {100, 700}};
  for (glm::vec2 p : points) {
    const engine::Ray ray = camera->ScreenPointToRay(p);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // All points along a ray must fall on the pixel it was made from, so near and far distances
    // are both tried.
    for (float distance : {1.0f, 25.0f, 300.0f}) {
      const glm::vec3 back = camera->WorldToScreenPoint(ray.origin + ray.direction * distance);
      EXPECT_NEAR(back.x, p.x, 0.05f) << p.x << "," << p.y << " at " << distance;
      EXPECT_NEAR(back.y, p.y, 0.05f) << p.x << "," << p.y << " at " << distance;
    }
  }
  const engine::Ray centre = camera->ScreenPointToRay({kWidth / 2, kHeight / 2});
  ExpectNear(centre.direction, camera->GetTransform().Forward(), 1e-5f, "the centre ray is the forward axis");
  // Distances along a ray are therefore counted from the near plane and not from the camera's
  // position.
  ExpectNear(centre.origin, camera->GetTransform().Position() + camera->GetTransform().Forward() * camera->nearClipPlane,
             1e-4f, "rays start on the near plane");
}

TEST(Camera, ScreenToWorldPointInvertsWorldToScreenPoint) {
  RenderTestScene t;
  Camera* camera = t.AddCamera({1, 8, -12}, {0, 0, 4});
  // The depth in z has to be passed back unchanged; x and y alone only fix a ray, not a point.
  for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(-3, 1, 9), glm::vec3(6, -2, 30)})
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, 1e-3f, "round trip");
}

TEST(Camera, MainIsTheFirstLiveFlaggedOrTaggedCamera) {
  RenderTestScene t;
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* plain = t.AddCamera({0, 0, 0}, {0, 0, 0}, false);
  EXPECT_EQ(Camera::Main(), nullptr) << "an unflagged, untagged camera is not main";
  Camera* tagged = t.AddCamera({0, 0, 0}, {0, 0, 0}, false);
  // The tag is set after the camera was created and still counts. Because this camera was added
  // before the flagged one, it stays main when that one appears.
  tagged->GetSceneObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  Camera* flagged = t.AddCamera({0, 0, 0}, {0, 0, 0}, true);
  EXPECT_EQ(Camera::Main(), tagged) << "the first one enabled wins";
  // Switching off the component and deactivating its whole object both take a camera out of the
  // choice, and the next candidate takes over without a frame in between.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), flagged);
  flagged->GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  (void)plain;
}
