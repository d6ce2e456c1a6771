/*
 * Runs coroutines in a one-scene engine and checks on which frame each kind of wait resumes and
 * what ends a routine early. A test passes one of Runner's coroutines to StartRoutine, advances
 * the world by whole frames, then reads the step count and the frame numbers noted along the way.
 * Sixty frames make one second, so waits in seconds turn into exact frame counts.
 */
#include "Probe.h"
#include "engine/core/Time.h"

using namespace coretest;
using engine::Routine;
using engine::Time;

namespace {

// Runs routines on behalf of tests and counts how far they got.
class Runner : public engine::Component {
 public:
  int steps = 0;
  std::vector<std::int64_t> frames;

  Routine WaitThenStep(float seconds) {
    co_await engine::Wait(seconds);
    Mark();
  }
  Routine UnscaledThenStep(float seconds) {
    co_await engine::WaitUnscaled(seconds);
    Mark();
  }
  Routine Forever() {
    while (true) {
      co_await engine::WaitFrames(1);
      Mark();
    }
  }
  Routine EndOfFrameTwice() {
    co_await engine::WaitEndOfFrame();
    Mark();
    co_await engine::WaitEndOfFrame();
    Mark();
  }
  Routine Inner() {
    co_await engine::WaitFrames(2);
    Mark();
  }
  Routine Outer() {
    co_await Inner();
    Mark();
  }
  Routine ImmediateFirstSlice() {
    Mark();
    co_return;
  }
  // The deactivation comes while the first slice is still running, before the routine has reached
  // any wait; the step is counted only if the routine outlives it.
  Routine DeactivateSelfThenWait() {
    GetSceneObject().SetActive(false);
    co_await engine::Wait(0);
    Mark();
  }

 private:
  // Both records grow together, so frames[n] is the frame on which step n + 1 was reached.
  void Mark() {
    ++steps;
    frames.push_back(Time::FrameCount());
  }
};

}  // namespace

TEST(Routine, FirstSliceRunsAtOnce) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  r->StartRoutine(r->ImmediateFirstSlice());
  EXPECT_EQ(r->steps, 1);
}

TEST(Routine, WaitZeroResumesOnALaterFrame) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  w.Frames(1);
  const auto startFrame = Time::FrameCount();
  r->StartRoutine(r->WaitThenStep(0));
  // The first slice has already run up to its co_await here; even a wait of zero seconds suspends
  // instead of falling through.
  EXPECT_EQ(r->steps, 0);
  w.Frames(1);
  ASSERT_EQ(r->steps, 1);
  EXPECT_EQ(r->frames[0], startFrame + 1);
}

TEST(Routine, OneSecondIsSixtyHeadlessFrames) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  r->StartRoutine(r->WaitThenStep(1.0f));
  w.Frames(59);
  EXPECT_EQ(r->steps, 0);
  w.Frames(1);
  EXPECT_EQ(r->steps, 1);
}

TEST(Routine, ScaledWaitsHoldAtTimeScaleZeroAndUnscaledOnesGoOn) {
  TestWorld w;
  Runner* scaled = w.Make("s")->AddComponent<Runner>();
  Runner* unscaled = w.Make("u")->AddComponent<Runner>();
  scaled->StartRoutine(scaled->WaitThenStep(1.0f));
  unscaled->StartRoutine(unscaled->UnscaledThenStep(1.0f));
  // Both routines are already waiting when time stops. The 120 frames are two unscaled seconds,
  // twice what the unscaled wait needs, while the scaled wait gains nothing and still needs its
  // full 60 frames afterwards.
  Time::SetTimeScale(0);
  w.Frames(120);
  EXPECT_EQ(scaled->steps, 0);
  EXPECT_EQ(unscaled->steps, 1);
  Time::SetTimeScale(1);
  w.Frames(60);
  EXPECT_EQ(scaled->steps, 1);
}

TEST(Routine, DeactivatingTheOwnerMidWaitStopsItForGood) {
  TestWorld w;
  engine::SceneObject* o = w.Make("r");
  Runner* r = o->AddComponent<Runner>();
  auto handle = r->StartRoutine(r->WaitThenStep(0.5f));
  w.Frames(10);
  o->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  o->SetActive(true);
  // Two seconds, well past the half second asked for: a wait that was only paused and revived by
  // the reactivation would have counted a step.
  w.Frames(120);
  EXPECT_EQ(r->steps, 0);
}

TEST(Routine, DeactivatingItsOwnObjectFromInsideStopsIt) {
  TestWorld w;
  engine::SceneObject* o = w.Make("r");
  Runner* r = o->AddComponent<Runner>();
  r->StartRoutine(r->DeactivateSelfThenWait());
  // Reactivated before any frame runs, so a routine merely held back by the deactivation would get
  // its chance in the five frames below.
  o->SetActive(true);
  w.Frames(5);
  EXPECT_EQ(r->steps, 0);
}

TEST(Routine, DisablingOnlyTheComponentKeepsItRunning) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  r->StartRoutine(r->WaitThenStep(0.5f));
  r->SetEnabled(false);
  // Half a second is 30 frames; one more leaves room for rounding.
  w.Frames(31);
  EXPECT_EQ(r->steps, 1);
}

TEST(Routine, DestroyingTheComponentStopsItAndFreesTheFrame) {
  TestWorld w;
  engine::SceneObject* o = w.Make("r");
  Runner* r = o->AddComponent<Runner>();
  r->StartRoutine(r->Forever());
  w.Frames(3);
  EXPECT_EQ(r->steps, 3);
  engine::Destroy(o);
  w.Frames(3);
  // The coroutine loops without end, so it can leave the engine's count only by being removed
  // along with its owner.
  EXPECT_EQ(w.engine.Routines().Count(), 0u);
}

TEST(Routine, StopByHandle) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  auto handle = r->StartRoutine(r->Forever());
  w.Frames(2);
  handle.Stop();
  w.Frames(5);
  EXPECT_EQ(r->steps, 2);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, EndOfFrameWaitsResumeInThisFrameThenTheNext) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  w.Frames(1);
  const auto frame = Time::FrameCount();
  r->StartRoutine(r->EndOfFrameTwice());  // outside a frame: the next frame's end
  w.Frames(1);
  ASSERT_EQ(r->steps, 1);
  EXPECT_EQ(r->frames[0], frame + 1);
  w.Frames(1);
  ASSERT_EQ(r->steps, 2);
  EXPECT_EQ(r->frames[1], frame + 2);
}

TEST(Routine, AwaitingAnotherRoutineRunsItToItsEnd) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  r->StartRoutine(r->Outer());
  w.Frames(1);
  EXPECT_EQ(r->steps, 0);
  w.Frames(1);
  EXPECT_EQ(r->steps, 2) << "the inner step, then the outer one right after";
}

TEST(Routine, TenThousandSuspendedRoutinesAreCheapToKeep) {
  TestWorld w;
  Runner* r = w.Make("r")->AddComponent<Runner>();
  // 100 seconds are 6000 frames, so no wait ends within the two frames run and the count must be
  // exact.
  for (int i = 0; i < 10000; ++i) r->StartRoutine(r->WaitThenStep(100.0f));
  w.Frames(2);
  EXPECT_EQ(w.engine.Routines().Count(), 10000u);
}
