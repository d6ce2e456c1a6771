/*
 * Runs sequences frame by frame at 60 frames a second and checks where their children stand and
 * which callbacks ran when. Noted children and the callbacks write to the shared Journal, whose
 * entries read "note@frame"; tests that compare it clear it first, and the frame number keeps
 * counting when it is cleared. A test makes its TweenWorld and objects, fills the sequence, and
 * then steps frames, because a sequence takes no more children once it has started. Linear easing
 * keeps the expected positions plain fractions of the elapsed frames.
 */
#include "TweenWorld.h"

using namespace tweentest;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
namespace Tweens = engine::Tweens;

namespace {

// A linear 0 -> `to` move along local x that notes its start and end.
Tween Noted(engine::SceneObject& o, const std::string& name, float to, float duration) {
  // The callbacks capture the name by value because they run in later frames, when the caller's
  // string may be gone.
  return Tweens::LocalMoveX(o.transform, to, duration)
      .SetEase(Ease::Linear)
      .OnStart([name] { Note(name + ".start"); })
      .OnComplete([name] { Note(name + ".done"); });
}

float X(engine::SceneObject* o) { return o->transform.LocalPosition().x; }

}  // namespace

TEST(Sequence, PlacesAppendJoinInsertIntervalsAndCallbacksOnItsTimeline) {
  TweenWorld w;
  engine::SceneObject* owner = w.Make("owner");
  engine::SceneObject *a = w.Make("a"), *b = w.Make("b"), *c = w.Make("c"), *d = w.Make("d");
  Journal().clear();
  Sequence seq = Tweens::NewSequence(*owner);
  // The timeline in seconds: A 0 to 0.25, B 0 to 0.5, C 0.5 to 0.75, then the interval up to 1.0
  // with "appended" at its end. Insert and InsertCallback take absolute times, so D runs from 0.25
  // to 0.5, "inserted" fires at 0.75, and neither lengthens the sequence.
  seq.Append(Noted(*a, "A", 1, 0.25f))
      .Join(Noted(*b, "B", 1, 0.5f))
      .Append(Noted(*c, "C", 1, 0.25f))  // after the longer of the two: 0.5 s
      .AppendInterval(0.25f)
      .AppendCallback([] { Note("appended"); })
      .Insert(0.25f, Noted(*d, "D", 1, 0.25f))
      .InsertCallback(0.75f, [] { Note("inserted"); });
  seq.OnComplete([] { Note("sequence.done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  // 22 frames are 0.367 s: D is 7 of its 15 frames in, B is 22 of 30, and C has not begun.
  w.Frames(22);
  EXPECT_NEAR(X(d), 7.0f / 15, 1e-4f);
  EXPECT_NEAR(X(b), 22.0f / 30, 1e-4f);
  EXPECT_EQ(X(c), 0.0f);
  w.Frames(38);
  // Where one child ends and another begins in the same frame, the ends come first: at frame 30
  // both B and D are done before C starts. B and D end together and report in the order they were
  // added.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.start@1", "B.start@1", "A.done@15", "D.start@15", "B.done@30",
                                                 "D.done@30", "C.start@30", "C.done@45", "inserted@45",
                                                 "appended@60", "sequence.done@60"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A hint's hand: grow, shrink, pause, over and over; each loop starts again from the values
// its children read the first time.
TEST(Sequence, RestartingLoopsRewindTheChildren) {
  TweenWorld w;
  engine::SceneObject* hand = w.Make("hand");
  Sequence seq = Tweens::NewSequence(hand->transform.GetSceneObject());
  seq.Append(Tweens::Scale(hand->transform, 1.2f, 0.3f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(hand->transform, 0.8f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(1.5f);
  // One loop is 18 + 30 + 90 = 138 frames.
  seq.SetLoops(-1);
  auto scale = [&] { return hand->transform.LocalScale().x; };
  w.Frames(18);
  EXPECT_NEAR(scale(), 1.2f, 1e-5f);
  w.Frames(30);
  EXPECT_NEAR(scale(), 0.8f, 1e-5f);
  w.Frames(89);
  EXPECT_NEAR(scale(), 0.8f, 1e-5f);  // still pausing, one frame before the 2.3 s loop ends
  // Frame 138 closes the loop and already shows the start of the next one: the scale is back at 1,
  // not held at 0.8.
  w.Frames(1);
  EXPECT_NEAR(scale(), 1.0f, 1e-5f);
  // Halfway through the 18 frames from 1 to 1.2. Had the first child read its start again, it
  // would have begun from 0.8.
  w.Frames(9);
  EXPECT_NEAR(scale(), 1.1f, 1e-5f);
  // Three whole loops later the phase is the same; the wider tolerance leaves room for rounding
  // that adds up over 414 frames.
  w.Frames(138 * 3);
  EXPECT_NEAR(scale(), 1.1f, 1e-4f);
  EXPECT_TRUE(seq.IsActive());
  // The sequence counts as one tween; its children are not counted separately.
  EXPECT_EQ(Tweens::Kill(*hand), 1);
}

TEST(Sequence, YoyoRunsTheTimelineBackwards) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  int firstDone = 0;
  Sequence seq = Tweens::NewSequence(*o);
  seq.Append(Tweens::LocalMoveX(o->transform, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { ++firstDone; }))
      .Append(Tweens::LocalMoveX(o->transform, 3.0f, 0.25f).SetEase(Ease::Linear));
  // One pass is 30 frames, so the way back fills frames 31 to 60.
  seq.SetLoops(2, LoopType::Yoyo);
  w.Frames(30);
  EXPECT_NEAR(X(o), 3.0f, 1e-5f);
  // Nine of the second child's 15 frames backwards: 3 - 2 * 9/15 = 1.8.
  w.Frames(9);
  EXPECT_NEAR(X(o), 1.8f, 1e-4f);  // second child, on the way back
  // 21 frames back: 15 undo the second child and 6 the first, giving 1 - 6/15 = 0.6.
  w.Frames(12);
  EXPECT_NEAR(X(o), 0.6f, 1e-4f);  // first child, on the way back
  w.Frames(9);
  EXPECT_EQ(X(o), 0.0f);
  EXPECT_FALSE(seq.IsActive());
  // The child's complete callback runs once over both passes; playing it backwards does not call
  // it again.
  EXPECT_EQ(firstDone, 1);
}

TEST(Sequence, NestsInsideAnotherSequence) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  Sequence inner = Tweens::NewSequence(*o);
  inner.Append(Tweens::LocalMoveX(o->transform, 1.0f, 0.25f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveY(o->transform, 1.0f, 0.25f).SetEase(Ease::Linear));
  Sequence outer = Tweens::NewSequence(*o);
  // An outer loop is 15 frames of waiting plus the inner 30, so 45 in all. At frame 36 the inner
  // sequence is 21 frames in: x is done and y is at 6/15 = 0.4.
  outer.AppendInterval(0.25f).Append(inner);
  outer.SetLoops(2);
  w.Frames(36);
  EXPECT_NEAR(X(o), 1.0f, 1e-5f);
  EXPECT_NEAR(o->transform.LocalPosition().y, 0.4f, 1e-4f);
  w.Frames(30);  // into the second loop's first child: the inner children were rewound
  EXPECT_NEAR(X(o), 0.4f, 1e-4f);
  EXPECT_EQ(o->transform.LocalPosition().y, 0.0f);
  // Frame 90 ends the second and last loop, so both moves stay at their ends.
  w.Frames(24);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_EQ(o->transform.LocalPosition(), glm::vec3(1, 1, 0));
}

TEST(Sequence, KillStopsItsChildrenQuietlyAndCompleteFinishesThemInOrder) {
  TweenWorld w;
  engine::SceneObject *owner = w.Make("owner"), *a = w.Make("a"), *b = w.Make("b");
  Journal().clear();
  auto build = [&] {
    Sequence seq = Tweens::NewSequence(*owner);
    seq.Append(Noted(*a, "A", 2, 0.5f)).AppendCallback([] { Note("between"); }).Append(Noted(*b, "B", 2, 0.5f));
    seq.OnComplete([] { Note("sequence.done"); }).OnKill([] { Note("sequence.kill"); });
    return seq;
  };
  Sequence first = build();
  w.Frames(10);
  // Kill looks for tweens bound to the target itself. The sequence is bound to `owner`, so asking
  // through `a` finds nothing to kill.
  EXPECT_EQ(Tweens::Kill(*a), 0);  // a child belongs to its sequence
  EXPECT_FALSE(Tweens::IsTweening(*a));
  first.Kill();
  const float ax = X(a);
  w.Frames(60);
  EXPECT_EQ(X(a), ax);
  // Killing leaves A where it was and calls neither A's nor the sequence's complete callback; the
  // kill callback alone reports it.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.start@1", "sequence.kill@10"}));

  Journal().clear();
  build();
  // `a` was left part of the way along by the killed sequence, so it is put back before the new
  // child starts and reads its start value.
  a->transform.SetLocalPosition({0, 0, 0});
  w.Frames(10);
  // Completing plays out what is left of the timeline within the call: A ends, the callback
  // between them runs, and B starts and ends, though its time had not come. The first run used up
  // 70 frames, hence 71 for the start and 80 for the rest.
  EXPECT_EQ(Tweens::Complete(*owner), 1);
  EXPECT_EQ(X(a), 2.0f);
  EXPECT_EQ(X(b), 2.0f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.start@71", "A.done@80", "between@80", "B.start@80", "B.done@80",
                                                 "sequence.done@80", "sequence.kill@80"}));
}

TEST(Sequence, AChildWhoseTargetDiesIsDroppedAndTheRestRunsOn) {
  TweenWorld w;
  engine::SceneObject *owner = w.Make("owner"), *a = w.Make("a"), *b = w.Make("b");
  Journal().clear();
  Sequence seq = Tweens::NewSequence(*owner);
  seq.Append(Noted(*a, "A", 1, 0.5f)).Append(Noted(*b, "B", 1, 0.5f));
  seq.OnComplete([] { Note("sequence.done"); });
  w.Frames(10);
  engine::Destroy(a);
  w.Frames(50);
  // The dead child keeps its place in time: B still starts at frame 30 and does not move up to
  // frame 10. A's complete callback is never called.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.start@1", "B.start@30", "B.done@60", "sequence.done@60"}));
}

TEST(Sequence, RefusesWhatItCannotHold) {
  TweenWorld w;
  engine::SceneObject* o = w.Make("o");
  Tween running = Tweens::LocalMoveX(o->transform, 1.0f, 1.0f);
  Sequence seq = Tweens::NewSequence(*o);
  // The interval gives the sequence a length, so it is still running when the Append below is
  // refused.
  seq.AppendInterval(1);
  w.Frames(1);  // `running` and `seq` have started
  // Made after the frame, so `late` itself has not started and the refusal can only be due to
  // `running`.
  Sequence late = Tweens::NewSequence(*o);
  late.Append(running);
  EXPECT_EQ(engine::Log::Count("Sequence.Append: the tween has already started"), 1u);
  seq.Append(Tweens::Scale(o->transform, 2.0f, 1.0f));
  EXPECT_EQ(engine::Log::Count("Sequence.Append: the sequence on 'o' has already started"), 1u);
  late.Append(late);
  EXPECT_EQ(engine::Log::Count("a sequence cannot hold itself"), 1u);

  Sequence fresh = Tweens::NewSequence(*o);
  Tween endless = Tweens::LocalMoveZ(o->transform, 1.0f, 0.5f).SetLoops(-1);
  // An endless child would leave no time at which the next one could begin, so it is taken in with
  // a warning and cut to a single play.
  fresh.Append(endless);
  EXPECT_EQ(engine::Log::Count("cannot end inside a sequence; it plays once"), 1u);
  late.Append(endless);
  EXPECT_EQ(engine::Log::Count("the tween is already in a sequence"), 1u);
  // A child cannot be ended through its own handle: the call warns, and the tween stays active
  // inside `fresh`.
  endless.Kill();
  EXPECT_EQ(engine::Log::Count("Tween.Kill: the tween on 'o' is inside a sequence"), 1u);
  EXPECT_TRUE(endless.IsActive());
  // One play of 0.5 s is 30 frames, which ends `endless` and with it the sequence.
  w.Frames(30);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_EQ(o->transform.LocalPosition().z, 1.0f);
}
