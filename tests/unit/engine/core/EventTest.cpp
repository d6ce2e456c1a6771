/*
 * Exercises an event whose listener list changes while it is being invoked, or whose listener's
 * owner is destroyed. Removal counts at once, while an addition waits for the next invoke.
 */
#include "engine/core/Event.h"

#include "Probe.h"

using namespace coretest;

TEST(Event, ListenersRunInSubscriptionOrder) {
  engine::Event<int> e;
  std::vector<int> seen;
  e.Subscribe([&](int v) { seen.push_back(v * 1); });
  e.Subscribe([&](int v) { seen.push_back(v * 10); });
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(Event, UnsubscribingDuringAnInvokeTakesEffectAtOnce) {
  engine::Event<> e;
  int second = 0;
  // Declared before the first listener, which captures it by reference; the real id is filled in
  // below, before Invoke.
  engine::ListenerId secondId = 0;
  e.Subscribe([&] { e.Unsubscribe(secondId); });
  secondId = e.Subscribe([&] { ++second; });
  e.Invoke();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(Event, SubscribingDuringAnInvokeWaitsForTheNextOne) {
  engine::Event<> e;
  int added = 0;
  e.Subscribe([&] { e.Subscribe([&] { ++added; }); });
  e.Invoke();
  EXPECT_EQ(added, 0);
  e.Invoke();
  EXPECT_EQ(added, 1);
}

TEST(Event, ListenerOfADestroyedComponentIsDropped) {
  std::vector<std::string> j;  // outlives the world
  TestWorld w;
  engine::SceneObject* o = w.Make("listener");
  Probe* p = o->AddComponent<Probe>(j, "p");
  engine::Event<> e;
  int calls = 0;
  e.Subscribe(p, [&] { ++calls; });
  e.Invoke();
  engine::Destroy(o);
  // Destruction takes effect at the frame's end, and only then does the event drop the listener.
  w.Frames(1);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.ListenerCount(), 0u);
}
