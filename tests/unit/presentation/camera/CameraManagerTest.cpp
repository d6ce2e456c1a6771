/*
 * Sends the camera between its battle, boss and launcher views and measures how far its transform
 * ends from the object marking the view. Each test builds its own Views, asks the manager for a
 * view or a shake, lets simulated time run and then reads the transform. The waits stop just
 * before or just after a change is due, so altering a turn or hold time in the manager moves these
 * numbers too.
 */
#include "tests/support/EnemyWorld.h"
#include "engine/tween/Tweens.h"

using namespace enemytest;
using VellTemplate::CameraManager;

namespace {

struct Views {
  // Declared first because cam and t are references into this world, and members are initialised
  // in order of declaration.
  EnemyWorld w{{.withBase = false}};
  CameraManager& cam = *w.camera;
  engine::Transform& t = cam.GetTransform();

  Views() {
    cam.startPoint->transform.SetPosition({0, 20, -10});
    cam.bossPoint->transform.SetPosition({0, 10, 30});
    cam.bossPoint->transform.SetEulerAngles({20, 0, 0});
    cam.missileLauncherPoint->transform.SetPosition({12, 15, 0});
    t.SetPosition({0, 20, -10});
  }
  float To(const engine::Ref<engine::SceneObject>& point) { return glm::distance(t.Position(), point->transform.Position()); }
};

}  // namespace

TEST(CameraManager, BossViewHoldsThenReturnsToTheBattle) {
  Views v;
  v.cam.ActivateBossView();
  EXPECT_TRUE(v.cam.isBossViewActive);
  v.w.Seconds(1.2);
  EXPECT_LT(v.To(v.cam.bossPoint), 1e-3f);
  v.w.Seconds(2.9);
  EXPECT_TRUE(v.cam.isBossViewActive) << "3 s at the boss";
  EXPECT_LT(v.To(v.cam.bossPoint), 1e-3f);
  // This wait runs from 4.1 s to 4.3 s after the request, so the turn and the hold together must
  // end in between.
  v.w.Seconds(0.2);
  EXPECT_FALSE(v.cam.isBossViewActive);
  v.w.Seconds(0.8);
  EXPECT_LT(v.To(v.cam.startPoint), 1e-3f);
}

TEST(CameraManager, BossViewBlocksTheLauncherViewAndTheLavaShake) {
  Views v;
  v.cam.ActivateBossView();
  v.w.Seconds(1.3);
  v.cam.ActivateMissileLauncherView();
  v.cam.LavaRockShake();
  // The turn to the boss is over by now, so a tween could only come from one of the two requests
  // above.
  EXPECT_FALSE(engine::Tweens::IsTweening(v.t));
  // The salvo's end calls the battle view: the boss view ends early.
  v.cam.ActivateInitialView();
  EXPECT_FALSE(v.cam.isBossViewActive);
  v.w.Seconds(0.8);
  EXPECT_LT(v.To(v.cam.startPoint), 1e-3f);
  v.cam.ActivateMissileLauncherView();
  v.w.Seconds(0.8);
  EXPECT_LT(v.To(v.cam.missileLauncherPoint), 1e-3f);
}

TEST(CameraManager, BossArrivingDuringAShakeStopsIt) {
  Views v;
  v.cam.LavaRockShake();
  v.w.Seconds(0.3);
  ASSERT_TRUE(engine::Tweens::IsTweening(v.t));
  v.cam.ActivateBossView();
  v.w.Seconds(1.2);
  EXPECT_LT(v.To(v.cam.bossPoint), 1e-3f);
  const glm::quat want = v.cam.bossPoint->transform.Rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot is the
  // cosine of half the angle between them, so 0.99999 allows about half a degree.
  EXPECT_GT(std::abs(glm::dot(v.t.Rotation(), want)), 0.99999f) << "no shake left on top of the view";
}

// A shake ends where it began, so a turn between views completes a running shake first, and no
// shake starts while the camera turns: the camera arrives at the view and stays there.
TEST(CameraManager, AShakeNeverPullsTheCameraOffTheViewItTurnedTo) {
  for (const bool shakeFirst : {true, false}) {
    SCOPED_TRACE(shakeFirst ? "a shake, then the turn" : "the turn, then a shake");
    Views v;
    v.cam.missileLauncherPoint->transform.SetEulerAngles({30, 40, 0});
    if (shakeFirst) v.cam.LavaRockShake();
    v.w.Seconds(0.1);
    v.cam.ActivateMissileLauncherView();
    if (!shakeFirst) {
      v.w.Seconds(0.5);
      v.cam.LavaRockShake();
      EXPECT_EQ(v.cam.RemainingShake(), 0) << "no shake during the turn";
    }
    v.w.Seconds(2);
    EXPECT_LT(v.To(v.cam.missileLauncherPoint), 1e-3f);
    const glm::quat want = v.cam.missileLauncherPoint->transform.Rotation();
    EXPECT_GT(std::abs(glm::dot(v.t.Rotation(), want)), 0.99999f) << "the camera looks where the view does";
  }
}
