/*
 * Runs single tweens at 60 frames a second and checks the values they write, the frames on which
 * they end and the order of their callbacks. Targets are transforms or a Holder component, whose
 * value TweenValue animates; callbacks leave "note@frame" entries in the shared Journal, which is
 * cleared before a test compares it. Tweens are set up first and move when frames are stepped,
 * apart from From, Complete and Kill, which act within the call. The later tests cover what
 * happens when targets die, when callbacks change tweens while they run, and when the input is
 * bad.
 */
#include <memory>

#include "TweenWorld.h"
#include "engine/core/Random.h"

using namespace tweentest;
using engine::Ease;
using engine::LoopType;
using engine::Time;
using engine::Tween;
namespace Tweens = engine::Tweens;

TEST(Tween, RunsItsDurationToTheExactFrameAndCallsBackInOrder) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  Journal().clear();
  int updates = 0;
  Tween t = Tweens::LocalMoveX(o->transform, 1.0f, 0.5f)
                .SetEase(Ease::Linear)
                .OnStart([] { Note("start"); })
                .OnUpdate([&] { ++updates; })
                .OnStepComplete([] { Note("step"); })
                .OnComplete([] { Note("complete"); })
                .OnKill([] { Note("kill"); });
  w.Frames(15);
  EXPECT_NEAR(o->transform.LocalPosition().x, 0.5f, 1e-5f);
  // 29 of 30 frames: a tween that ended early through rounding would be caught here.
  w.Frames(14);
  EXPECT_TRUE(t.IsActive());
  w.Frames(1);
  EXPECT_FALSE(t.IsActive());
  // Compared exactly, because the last step must write the end value itself and not a sum of small
  // steps.
  EXPECT_EQ(o->transform.LocalPosition().x, 1.0f);
  EXPECT_EQ(updates, 30);
  // A natural end calls step, complete and kill, in that order and all in the final frame. Cleanup
  // in OnKill therefore runs after a normal finish too.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start@1", "step@30", "complete@30", "kill@30"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tween, DefaultEaseIsOutQuad) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  Tweens::LocalMoveY(o->transform, 1.0f, 1.0f);
  // 15 of 60 frames is t = 0.25, and OutQuad gives 1 - 0.75^2 = 0.4375.
  w.Frames(15);
  EXPECT_NEAR(o->transform.LocalPosition().y, 0.4375f, 1e-5f);
}

TEST(Tween, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  TweenWorld w;
  auto* h = w.Make("h")->AddComponent<Holder>();
  Journal().clear();
  TweenValue(*h, 10.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart([] { Note("start"); });
  w.Frames(10);
  // During the delay the target is not written at all, not even with its own value.
  EXPECT_EQ(h->writes, 0);
  h->value = 4;  // changed during the delay: the tween runs from here
  // Frame 15 ends the delay. The tween starts there with no time elapsed yet, so the value is
  // still 4.
  w.Frames(5);
  EXPECT_EQ(Journal(), std::vector<std::string>{"start@15"});
  EXPECT_NEAR(h->value, 4.0f, 1e-4f);
  // Half of the way from 4 to 10 is 7. Had the start been read when the tween was made, the result
  // would be different.
  w.Frames(15);
  EXPECT_NEAR(h->value, 7.0f, 1e-4f);
  w.Frames(15);
  EXPECT_EQ(h->value, 10.0f);
  EXPECT_FALSE(Tweens::IsTweening(*h));
}

TEST(Tween, LoopsRestartOrYoyoOnExactFrames) {
  struct Case {
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> framesAndValues;  // cumulative frame -> value
    int steps;                                            // step callbacks by the last frame
    bool endsActive;
  };
  // One loop is 0.25 s = 15 frames from 0 to 1, linear.
  const Case cases[] = {
      {3, LoopType::Restart, {{6, 0.4f}, {15, 0.0f}, {21, 0.4f}, {44, 14.0f / 15}, {45, 1.0f}}, 3, false},
      {2, LoopType::Yoyo, {{15, 1.0f}, {21, 0.6f}, {29, 1.0f / 15}, {30, 0.0f}}, 2, false},
      {3, LoopType::Yoyo, {{30, 0.0f}, {36, 0.4f}, {45, 1.0f}}, 3, false},
      {-1, LoopType::Restart, {{150, 0.0f}, {156, 0.4f}}, 10, true},
      {-1, LoopType::Yoyo, {{150, 0.0f}, {156, 0.4f}, {171, 0.6f}}, 11, true},
  };
  for (const Case& c : cases) {
    TweenWorld w;
    auto* h = w.Make("h")->AddComponent<Holder>();
    int steps = 0;
    Tween t = TweenValue(*h, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
      ++steps;
    });
    int frame = 0;
    for (auto [at, value] : c.framesAndValues) {
      // The table holds total frame counts, so the frames already run are subtracted.
      w.Frames(at - frame);
      frame = at;
      // On a loop boundary a restarting tween already shows the start of the next loop, hence 0 at
      // frame 15, while the last loop stays at its end, hence 1 at frame 45. For the endless yoyo,
      // frame 171 is 11 loops and 6 frames: the twelfth loop runs backwards, giving 1 - 6/15 =
      // 0.6.
      EXPECT_NEAR(h->value, value, 1e-4f) << c.loops << " loops, frame " << at;
    }
    EXPECT_EQ(steps, c.steps) << c.loops << " loops";
    EXPECT_EQ(t.IsActive(), c.endsActive) << c.loops << " loops";
  }
}

TEST(Tween, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesHold) {
  TweenWorld w;
  engine::SceneObject* a = w.Make("scaled");
  engine::SceneObject* b = w.Make("unscaled");
  Time::SetTimeScale(0);
  Tweens::Scale(a->transform, 2.0f, 0.5f);
  int unscaledDone = 0;
  Tweens::Scale(b->transform, 2.0f, 0.5f).SetUnscaled().OnComplete([&] { ++unscaledDone; });
  // 30 frames finish the unscaled tween's 0.5 s; for the scaled one no time has passed, so it has
  // not moved.
  w.Frames(30);
  EXPECT_EQ(a->transform.LocalScale(), glm::vec3(1));
  EXPECT_EQ(b->transform.LocalScale(), glm::vec3(2));
  EXPECT_EQ(unscaledDone, 1);
  Time::SetTimeScale(0.5f);  // the scaled one now takes twice as many frames
  // At half speed 0.5 s takes 60 frames. The tween must still be running after 59, which shows
  // that the frames at scale 0 did not count.
  w.Frames(59);
  EXPECT_TRUE(Tweens::IsTweening(a->transform));
  w.Frames(1);
  EXPECT_EQ(a->transform.LocalScale(), glm::vec3(2));
  // The time scale is static state and not tied to this world, so it is set back before the test
  // ends.
  Time::SetTimeScale(1);
}

TEST(Tween, RelativeEndsAndFromTweens) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  o->transform.SetLocalPosition({1, 0, 0});
  o->transform.SetLocalScale(glm::vec3(3));
  // The end is taken as an offset: from 1, moving by 2 lands on 3.
  Tweens::LocalMoveX(o->transform, 2.0f, 0.5f).SetRelative();
  // From swaps the roles: the given 0 becomes the start and the current scale of 3 the end.
  Tweens::Scale(o->transform, 0.0f, 0.5f).From();
  EXPECT_EQ(o->transform.LocalScale(), glm::vec3(0));  // a from-tween shows its start at once
  w.Frames(30);
  EXPECT_EQ(o->transform.LocalPosition().x, 3.0f);
  EXPECT_EQ(o->transform.LocalScale(), glm::vec3(3));
}

TEST(Tween, SnappingRoundsEveryStep) {
  TweenWorld w;
  auto* h = w.Make("h")->AddComponent<Holder>();
  TweenValue(*h, 10.0f, 1.0f).SetEase(Ease::Linear).SetSnapping();
  w.Frames(20);
  EXPECT_EQ(h->value, 3.0f);  // 3.33 rounded
}

TEST(Tween, ToReportsAPlainValue) {
  TweenWorld w;
  auto* h = w.Make("h")->AddComponent<Holder>();
  std::vector<float> seen;
  Tweens::To(*h, 5.0f, 1.0f, 1.0f / 30, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  // The tween lasts two frames, from 5 over 3 to 1. The third frame shows that nothing is reported
  // after the end.
  w.Frames(3);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 3.0f, 1e-4f);
  EXPECT_EQ(seen[1], 1.0f);
}

TEST(Tween, KillAndCompleteByTarget) {
  TweenWorld w;
  engine::SceneObject* a = w.Make("a");
  engine::SceneObject* b = w.Make("b");
  Journal().clear();
  Tweens::LocalMoveX(a->transform, 4.0f, 1.0f).OnComplete([] { Note("a.move"); }).OnKill([] { Note("a.move.kill"); });
  // A delay of 5 s keeps this tween waiting throughout, so that Kill is also tried on one that has
  // not started.
  Tweens::Scale(a->transform, 2.0f, 1.0f).SetDelay(5).OnComplete([] { Note("a.scale"); });
  Tweens::LocalMoveX(b->transform, 4.0f, 1.0f).OnComplete([] { Note("b.move"); });
  w.Frames(10);
  EXPECT_TRUE(Tweens::IsTweening(a->transform));

  // Kill: stays where it is, no complete callback.
  const float x = a->transform.LocalPosition().x;
  // The waiting tween counts too, so two are killed. Its scale is never written, and `b` is left
  // alone.
  EXPECT_EQ(Tweens::Kill(a->transform), 2);
  EXPECT_FALSE(Tweens::IsTweening(*a));
  EXPECT_TRUE(Tweens::IsTweening(*b));
  w.Frames(5);
  EXPECT_EQ(a->transform.LocalPosition().x, x);
  EXPECT_EQ(a->transform.LocalScale(), glm::vec3(1));
  EXPECT_EQ(Journal(), std::vector<std::string>{"a.move.kill@10"});

  // Complete: the end value at once, complete called once, even when asked twice.
  Journal().clear();
  Tweens::Scale(a->transform, 2.0f, 1.0f).SetDelay(5).OnComplete([] { Note("a.scale"); });
  EXPECT_EQ(Tweens::Complete(b->transform), 1);
  // The completed tween is already gone, so a second request finds nothing and its callback cannot
  // run twice.
  EXPECT_EQ(Tweens::Kill(*b, true), 0);
  EXPECT_EQ(b->transform.LocalPosition().x, 4.0f);
  EXPECT_EQ(Tweens::Complete(*a), 1);  // never started: it still lands on its end
  EXPECT_EQ(a->transform.LocalScale(), glm::vec3(2));
  w.Frames(2);
  // Both notes carry frame 15 although two more frames followed: Complete calls back within the
  // call and does not wait for the next step.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b.move@15", "a.scale@15"}));
}

TEST(Tween, CompletingLoopsLandsOnTheLastLoopsEnd) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  // A pulse that ends where it began.
  Tweens::Scale(o->transform, 1.2f, 0.2f).SetLoops(6, LoopType::Yoyo);
  w.Frames(7);
  // Six yoyo loops are an even number, so the last one runs back and ends at the starting scale,
  // although the tween was stopped on its way out in the first loop.
  Tweens::Complete(o->transform);
  EXPECT_EQ(o->transform.LocalScale(), glm::vec3(1));
  // An endless one finishes the loop it is in.
  int steps = 0;
  Tweens::LocalMoveX(o->transform, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete(
      [&] { ++steps; });
  // Loops are 15 frames, so frame 20 is in the second one, which runs back to 0. The steps counted
  // are the first loop's own and the one that Complete finishes.
  w.Frames(20);  // a third into the way back
  Tweens::Complete(o->transform);
  EXPECT_EQ(o->transform.LocalPosition().x, 0.0f);
  EXPECT_EQ(steps, 2);
}

TEST(Tween, CompletingATargetKeepsTweensThatItsCallbacksStart) {
  TweenWorld w;
  engine::SceneObject* button = w.Make("button");
  Tweens::Scale(button->transform, 1.3f, 0.5f).SetLoops(6, LoopType::Yoyo).OnComplete([button] {
    Tweens::Scale(button->transform, 1.0f, 0.5f);
  });
  w.Frames(3);
  // The tween started by the complete callback is neither counted nor completed by the same call.
  EXPECT_EQ(Tweens::Complete(button->transform), 1);
  EXPECT_TRUE(Tweens::IsTweening(button->transform));
  // The pulse already lands on 1, which would hide a new tween that never ran. Moving the scale to
  // 2 first means that just the new tween can bring it back to 1.
  button->transform.SetLocalScale(glm::vec3(2));
  w.Frames(30);
  EXPECT_EQ(button->transform.LocalScale(), glm::vec3(1));
}

// A target can go in several ways; each ends the tweens bound to it at once, with no callback
// and no further write into it (run under ASan: the memory is freed at the end of the frame,
// or at once for a scene unloaded outside a frame). Tweens of other targets run on.
TEST(Tween, ADestroyedTargetEndsItsTweensQuietly) {
  struct Case {
    const char* how;
    bool objectGoes;  // the scene object goes too, not just the component
    bool onChild;
    // A plain function pointer, so the lambdas in the table capture nothing and get all they need
    // as arguments.
    void (*destroy)(TweenWorld&, engine::SceneObject& object, Holder& holder);
  };
  const Case cases[] = {
      {"object destroyed", true, false, [](TweenWorld&, engine::SceneObject& o, Holder&) { engine::Destroy(&o); }},
      {"component destroyed", false, false,
       [](TweenWorld&, engine::SceneObject&, Holder& h) { engine::Destroy(&h); }},
      {"parent destroyed", true, true,
       [](TweenWorld&, engine::SceneObject& o, Holder&) { engine::Destroy(&o.transform.Parent()->GetSceneObject()); }},
      {"scene unloaded", true, false,
       [](TweenWorld& w, engine::SceneObject&, Holder&) { w.engine.Scenes().LoadSceneNow(1); }},
  };
  for (const Case& c : cases) {
    TweenWorld w;
    engine::SceneObject* parent = w.Make("parent");
    engine::SceneObject* o = w.Make("o", c.onChild ? &parent->transform : nullptr);
    auto* h = o->AddComponent<Holder>();
    int holderCalls = 0, objectCalls = 0, writes = 0;
    auto holderCall = [&] { ++holderCalls; };
    auto objectCall = [&] { ++objectCalls; };
    // Holds a raw pointer to the component, so a write after its destruction would touch memory
    // that may be freed.
    auto write = [h, &writes](float v) {
      ++writes;
      h->value = v;
    };
    // Three kinds of tween are set up: a plain value and a sequence bound to the component, and a
    // move bound to the object's transform. The separate counters show which of them stopped.
    Tween valueTween =
        Tweens::Float(*h, [h] { return h->value; }, write, 1.0f, 1.0f).OnUpdate(holderCall).OnKill(holderCall);
    engine::Sequence seq = Tweens::NewSequence(*h);
    seq.Append(Tweens::To(*h, 0.0f, 3.0f, 1.0f, write).OnUpdate(holderCall)).AppendCallback(holderCall);
    Tweens::Move(o->transform, {5, 0, 0}, 1.0f).OnUpdate(objectCall).OnKill(objectCall);
    w.Frames(5);
    // The first five frames did call and write, so the counters are cleared to count just what
    // happens from the destruction on.
    holderCalls = objectCalls = writes = 0;
    c.destroy(w, *o, *h);
    w.Frames(1);
    EXPECT_EQ(holderCalls, 0) << c.how;
    EXPECT_EQ(writes, 0) << c.how;
    // When the component alone goes, the move is bound to something still alive: it updates once
    // in this frame and remains the one active tween.
    EXPECT_EQ(objectCalls, c.objectGoes ? 0 : 1) << c.how;
    EXPECT_EQ(Tweens::ActiveCount(), c.objectGoes ? 0u : 1u) << c.how;
    valueTween.Complete();  // a stale handle does nothing
    // Asking a dead sequence to complete must not play out its remaining children or the appended
    // callback.
    seq.Kill(true);
    w.Frames(60);
    EXPECT_EQ(holderCalls + writes, 0) << c.how;
  }
}

TEST(Tween, CallbacksMayKillCompleteAndMakeTweens) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  auto* h = o->AddComponent<Holder>();
  Journal().clear();

  // Kills itself from its own update: no more updates, no complete.
  auto self = std::make_shared<Tween>();
  int selfUpdates = 0;
  *self = TweenValue(*h, 1.0f, 1.0f)
              .OnUpdate([&, self] {
                // Counts the update that kills as well, so the total stays at 3 although five
                // frames are run.
                if (++selfUpdates == 3) self->Kill();
              })
              .OnComplete([] { Note("self.complete"); });

  // Completes its own target from its update: lands on its end once.
  engine::SceneObject* other = w.Make("other");
  int completes = 0;
  // Complete is called from within the tween's own update, where it is still being stepped. The
  // end must be reached once, without a second complete callback from the step under way.
  Tweens::LocalMoveX(other->transform, 2.0f, 1.0f)
      .OnUpdate([other] { Tweens::Complete(other->transform); })
      .OnComplete([&] { ++completes; });

  // Kills a later tween and starts a new one from its complete callback.
  engine::SceneObject* third = w.Make("third");
  // The callback needs a tween that is made after it. A handle copied into it now would still be
  // empty; the shared one is filled in below before any frame runs.
  auto victim = std::make_shared<Tween>();
  // Lasts two frames. It was made before the victim and is stepped first, so in frame 2 the victim
  // is killed before it can move again.
  Tweens::Scale(third->transform, 2.0f, 2.0f / 60).OnComplete([third, victim] {
    victim->Kill();
    // Started during frame 2, this one-frame tween takes its first step in frame 3, hence
    // "chained@3".
    Tweens::LocalMoveY(third->transform, 1.0f, 1.0f / 60).OnComplete([] { Note("chained"); });
  });
  *victim = Tweens::LocalMoveZ(third->transform, 9.0f, 1.0f).OnKill([] { Note("victim.kill"); });

  // Replaces its own update callback.
  int first = 0, second = 0;
  Tween swapper = TweenValue(*h, 5.0f, 1.0f);
  // Swapping the callback while it is running must not destroy the function being executed. The
  // lambda is mutable because it calls a setter on its own copy of the handle.
  swapper.OnUpdate([&, swapper]() mutable {
    ++first;
    swapper.OnUpdate([&] { ++second; });
  });

  w.Frames(1);
  // Taken after frame 1, the last frame in which the victim moves.
  const float victimZ = third->transform.LocalPosition().z;
  w.Frames(4);
  EXPECT_EQ(selfUpdates, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(other->transform.LocalPosition().x, 2.0f);
  EXPECT_EQ(third->transform.LocalPosition().y, 1.0f);
  EXPECT_EQ(third->transform.LocalPosition().z, victimZ);  // killed in frame 2 before its own step
  EXPECT_EQ(first, 1);
  // The first callback ran in frame 1 and its replacement in frames 2 to 5.
  EXPECT_EQ(second, 4);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"victim.kill@2", "chained@3"}));
}

TEST(Tween, BadInputWarnsAndStaysSafe) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  Tween empty;
  // An empty handle accepts the whole chain and does nothing, so callers need not check what a
  // refused tween returned.
  empty.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {}).Kill(true);
  EXPECT_FALSE(empty.IsActive());

  // A negative duration warns but still gives a tween, which lands on its end value in the next
  // frame.
  Tweens::LocalMoveX(o->transform, 1.0f, -2.0f);
  EXPECT_EQ(engine::Log::Count("Tweens.LocalMoveX: -2 is not a duration"), 1u);
  Tween t = Tweens::LocalMoveY(o->transform, 1.0f, 1.0f).SetLoops(0);
  EXPECT_EQ(engine::Log::Count("Tween.SetLoops: 0 loops"), 1u);
  w.Frames(1);
  EXPECT_EQ(o->transform.LocalPosition().x, 1.0f);  // ended at once
  // The delay can be set only before the start, and `t` has already run for a frame.
  t.SetDelay(1);
  EXPECT_EQ(engine::Log::Count("has already started"), 1u);
  // With no waypoints there is nothing to run, so the result equals an empty handle.
  EXPECT_EQ(Tweens::Path(o->transform, {}, 1.0f), Tween{});
  EXPECT_EQ(engine::Log::Count("Tweens.Path: no waypoints for 'o'"), 1u);

  engine::Destroy(o);
  // The object counts as destroyed as soon as Destroy returns, without a frame in between, so a
  // new tween on it is refused with a warning.
  EXPECT_FALSE(Tweens::Scale(o->transform, 2.0f, 1.0f).IsActive());
  EXPECT_EQ(engine::Log::Count("Tweens.Scale: the target is destroyed"), 1u);
}
