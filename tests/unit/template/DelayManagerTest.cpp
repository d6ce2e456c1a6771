/*
 * Tests callbacks delayed by frames, by game seconds or by wall-clock seconds. DelayWorld puts a
 * DelayManager into a small engine and replaces its wall clock with a counter, so both kinds of
 * time move only when Frames is called. Engine references in the tests show whether a handler
 * still exists, and delayQueue shows what the manager still lists. The manager is reached through
 * its static instance, which has to survive scene loads.
 */
#include "template/DelayManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "template/DelayTest.h"
#include "tests/support/Stepping.h"

using VellTemplate::DelayHandler;
using VellTemplate::DelayManager;

namespace {

using testsupport::kFrame;

// An engine with a DelayManager in its first scene, and a fake wall clock.
struct DelayWorld {
  engine::Engine engine;
  std::chrono::steady_clock::time_point now{};
  DelayWorld() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Input::Install(engine);
    // The lambda reads this object's `now`, so the destructor must put a real clock back before
    // the object is gone. It is set before the first scene loads, so the manager never sees the
    // real time.
    DelayManager::wallClock = [this] { return now; };
    engine.Scenes().Register(0, "Loading", [](engine::Scene& s) { s.CreateObject("DelayManager")->AddComponent<DelayManager>(); });
    // Holds no manager of its own, so after a load of this scene a working manager must be the one
    // from scene 0.
    engine.Scenes().Register(1, "Game", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  ~DelayWorld() { DelayManager::wallClock = [] { return std::chrono::steady_clock::now(); }; }
  DelayManager& Delays() { return *DelayManager::instance; }
  // Moves the two clocks apart: the engine gets kFrame of game time while the wall clock gets its
  // own step. The step is cut to whole microseconds, so 1/60 s becomes 16666 and 60 frames add up
  // to 0.99996 s.
  void Frames(int n, float realSecondsPerFrame = kFrame) {
    for (int i = 0; i < n; ++i) {
      now += std::chrono::microseconds(static_cast<long long>(realSecondsPerFrame * 1e6));
      engine.Frame(kFrame);
    }
  }
};

// Awaits SetAsync inside a routine and notes the frame it came back on.
struct AsyncWaiter : engine::Component {
  // Stays -1 until the awaited delay has ended.
  std::int64_t doneFrame = -1;
  engine::Routine Run(float duration) {
    co_await DelayManager::instance->SetAsync(duration);
    doneFrame = engine::Time::FrameCount();
  }
};

}  // namespace

TEST(DelayManager, ZeroFramesRunsBeforeSetReturnsAndLeavesTheQueue) {
  DelayWorld w;
  bool ran = false;
  // The literal's type picks the overload: an int counts frames, while a float such as 0.0f below
  // counts seconds.
  w.Delays().Set(0, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(w.Delays().delayQueue.empty());
}

TEST(DelayManager, ZeroSecondsRunsOnALaterFrame) {
  DelayWorld w;
  bool ran = false;
  DelayHandler* handler = w.Delays().Set(0.0f, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(w.Delays().delayQueue.size(), 1u);
  // A raw pointer can't tell that its target was destroyed; the reference turns false when that
  // happens.
  engine::Ref<DelayHandler> ref(handler);
  w.Frames(1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(w.Delays().delayQueue.empty());
  EXPECT_FALSE(ref) << "the handler is destroyed at the end of the frame its callback ran in";
}

TEST(DelayManager, FramesCountFrameEnds) {
  DelayWorld w;
  int ranAt = -1;
  w.Delays().Set(3, [&] { ranAt = static_cast<int>(engine::Time::FrameCount()); });
  // No frame runs between Set and this line, so it is the count the delay started from.
  const int start = static_cast<int>(engine::Time::FrameCount());
  w.Frames(2);
  EXPECT_EQ(ranAt, -1);
  w.Frames(1);
  EXPECT_EQ(ranAt, start + 3);
}

TEST(DelayManager, PauseHoldsGameTimeDelaysButNotWallClockOnes) {
  DelayWorld w;
  bool timeDone = false;
  w.Delays().Set(1.0f, [&] { timeDone = true; });
  auto* waiter = w.engine.Scenes().ActiveScene()->CreateObject("waiter")->AddComponent<AsyncWaiter>();
  waiter->StartRoutine(waiter->Run(1.0f));
  engine::Time::SetTimeScale(0);
  w.Frames(180);  // three seconds of pause
  EXPECT_FALSE(timeDone);
  EXPECT_GT(waiter->doneFrame, 0) << "wall-clock delays ignore the pause";
  // Sixty wall-clock steps end just short of one second, so the wait needs one frame more, and the
  // limit leaves room for that.
  EXPECT_LE(waiter->doneFrame, 62);
  engine::Time::SetTimeScale(1);
  w.Frames(59);
  EXPECT_FALSE(timeDone);
  w.Frames(1);
  EXPECT_TRUE(timeDone) << "one second after the pause ends";
}

TEST(DelayManager, AWallClockWaitBeyondTheClocksRangeNeverEnds) {
  DelayWorld w;
  std::vector<AsyncWaiter*> waiters;
  // A clock that counts nanoseconds in 64 bits ends near 9.2e9 s, so neither value can become a
  // deadline. A wrapped deadline would lie in the past and end the wait at once.
  for (float duration : {std::numeric_limits<float>::infinity(), 1e30f}) {
    auto* waiter = w.engine.Scenes().ActiveScene()->CreateObject("waiter")->AddComponent<AsyncWaiter>();
    waiter->StartRoutine(waiter->Run(duration));
    waiters.push_back(waiter);
  }
  w.Frames(60, 3600);  // an hour of wall clock a frame
  for (const AsyncWaiter* waiter : waiters) EXPECT_EQ(waiter->doneFrame, -1);
}

TEST(DelayManager, CancelStopsTheCallbackAndKeepsTheListing) {
  DelayWorld w;
  bool ran = false;
  DelayHandler* handler = w.Delays().Set(0.5f, [&] { ran = true; });
  engine::Ref<DelayHandler> ref(handler);
  handler->Cancel();
  w.Frames(60);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(ref);
  // A cancelled delay keeps its place in the queue even though its handler is gone, so the queue's
  // size is not the number of callbacks still to come.
  EXPECT_EQ(w.Delays().delayQueue.size(), 1u);
}

TEST(DelayManager, EmptyCallbackStillCleansUp) {
  DelayWorld w;
  // 0.1 s is about six frames, so the ten below are enough for the handler to finish and go.
  engine::Ref<DelayHandler> ref(w.Delays().Set(0.1f, nullptr));
  w.Frames(10);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(w.Delays().delayQueue.empty());
}

TEST(DelayManager, SecondSetDelayOnOneHandlerIsIgnored) {
  DelayWorld w;
  int calls = 0;
  DelayHandler* handler = w.Delays().Set(0.1f, [&] { ++calls; });
  // Adds 10 instead of 1, so the total shows which callback ran: 1 for the first alone, 10 for the
  // second, 11 for both.
  handler->SetDelay(0.05f, [&] { calls += 10; });
  w.Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST(DelayManager, CallbacksOutliveTheCallerAndSceneLoads) {
  DelayWorld w;
  w.engine.Scenes().LoadSceneNow(1);
  bool ran = false;
  auto* caller = w.engine.Scenes().ActiveScene()->CreateObject("caller");
  w.Delays().Set(0.5f, [&] { ran = true; });
  engine::Destroy(caller);
  w.engine.Scenes().LoadScene(1);
  // Half a second takes 30 frames; one more leaves a margin for rounding.
  w.Frames(31);
  EXPECT_TRUE(ran);
}

TEST(DelayManager, ALaterCopyRemovesItself) {
  DelayWorld w;
  DelayManager* first = DelayManager::instance;
  w.engine.Scenes().LoadSceneNow(0);  // the loading scene again brings a second manager
  w.Frames(1);
  EXPECT_EQ(DelayManager::instance, first);
  EXPECT_EQ(w.engine.FindComponents<DelayManager>().size(), 1u);
}

TEST(DelayTest, KeysStartEachKindOfDelay) {
  DelayWorld w;
  w.engine.Scenes().ActiveScene()->CreateObject("sample")->AddComponent<VellTemplate::DelayTest>();
  w.Frames(1);
  for (engine::Key key : {engine::Key::A, engine::Key::S, engine::Key::D}) {
    engine::Input::QueueKey(key, true);
    w.Frames(1);
    // The release is queued after the frame that saw the press, so it arrives with the next frame,
    // together with the next key's press.
    engine::Input::QueueKey(key, false);
  }
  // A little over two seconds, long enough for all three of the sample's delays to end.
  w.Frames(130);
  EXPECT_EQ(engine::Log::Count("Timer ended. Duration: "), 1u);
  EXPECT_EQ(engine::Log::Count("Timer ended. Frame Count: "), 1u);
  EXPECT_EQ(engine::Log::Count("Timer2 ended. Duration: "), 1u);
}
