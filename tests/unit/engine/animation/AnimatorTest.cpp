/*
 * Runs animators inside a small scene, frame by frame, and checks their states, triggers, events
 * and poses against times worked out by hand. A test builds a controller from clips, states and
 * transitions, gives it to an animator and advances the world with Step. Results are read back
 * from the animator, the part transforms, the logged warnings, or a journal that event probes on
 * the same object write to. A trigger waits for the next Step, while Play changes the state at
 * once.
 */
#include <memory>

#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Time.h"

using namespace animtest;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using Journal = std::vector<std::string>;

namespace {

// A clip without keys still has a length, which is enough for tests of states and times; callers
// add keys or events to the returned clip where they need them.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop = false) {
  return std::make_shared<AnimationClip>(name, length, loop);
}

// run (looping, 1 s) <-> attack (0.5 s, back to run at its end); die from any state.
std::shared_ptr<AnimatorController> EnemyController() {
  // The first state added, run, is where an animator starts, as no entry is set. The way back from
  // attack has an exit time and no trigger, so it is taken by itself at the clip's end; no
  // transition leads out of die.
  auto c = std::make_shared<AnimatorController>();
  c->AddState("run", Clip("run", 1.0f, true)).AddState("attack", Clip("attack", 0.5f)).AddState("die", Clip("die", 1.0f));
  c->AddTransition("run", "attack", {.trigger = "attack"});
  c->AddTransition("attack", "run", {.exitTime = 1.0f});
  c->AddTransitionFromAny("die", {.trigger = "die"});
  return c;
}

// One state playing `clip`.
std::shared_ptr<AnimatorController> Single(std::shared_ptr<AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("only", std::move(clip));
  return c;
}

}  // namespace

TEST(Animator, TriggersSwitchStatesAndAreConsumed) {
  AnimWorld w;
  Animator* a = w.AddAnimator(EnemyController());
  EXPECT_EQ(a->CurrentStateName(), "run");
  w.Step(0.1f);
  a->SetTrigger("attack");
  EXPECT_EQ(a->CurrentStateName(), "run") << "triggers are taken at the animation stage";
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "attack");
  // Attack lasts 0.5 s, so a frame of 0.1 s spent wholly in it gives 0.1 / 0.5 = 0.2.
  EXPECT_NEAR(a->NormalizedTime(), 0.2f, 1e-5f) << "the new state plays the whole frame";
  EXPECT_FALSE(a->IsTriggerSet("attack"));

  // A trigger can be set by integer id as well as by name; the hash is worked out at compile time
  // and must match the one the controller's trigger name yields.
  static constexpr int kDie = Animator::StringToHash("die");
  a->SetTrigger(kDie);
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "die") << "from-any transitions interrupt without exit time";
  // Die lasts 1 s, so the second frame takes it from 0.1 to 0.2, where a restart would leave it at
  // 0.1.
  a->SetTrigger("die");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "die");
  EXPECT_NEAR(a->NormalizedTime(), 0.2f, 1e-5f) << "a from-any transition does not restart its own target";
}

TEST(Animator, ExitTimePlaysToTheEndAndCarriesTheRestOfTheFrameOn) {
  AnimWorld w;
  Animator* a = w.AddAnimator(EnemyController());
  a->SetTrigger("attack");
  w.Step(0.2f);  // 0.2 s of attack's 0.5 s
  EXPECT_EQ(a->CurrentStateName(), "attack");
  EXPECT_NEAR(a->NormalizedTime(), 0.4f, 1e-5f);
  // Attack is now at 0.4 s, or 0.8 of its length, still short of the exit time.
  w.Step(0.2f);
  EXPECT_EQ(a->CurrentStateName(), "attack");
  w.Step(0.2f);  // ends at 0.1 s into this frame; run gets the other 0.1 s
  EXPECT_EQ(a->CurrentStateName(), "run");
  EXPECT_NEAR(a->NormalizedTime(), 0.1f, 1e-5f);
}

TEST(Animator, LoopingExitTimeComesRoundOnEachPass) {
  AnimWorld w;
  auto c = std::make_shared<AnimatorController>();
  c->AddState("run", Clip("run", 1.0f, true)).AddState("stop", Clip("stop", 1.0f));
  // Both conditions must hold: the trigger is set and playback passes the exit moment, which in a
  // looping clip comes at 0.5, 1.5, 2.5 and so on.
  c->AddTransition("run", "stop", {.trigger = "stop", .exitTime = 0.5f});
  Animator* a = w.AddAnimator(c);
  w.Step(0.35f, 2);  // 0.7: this pass's exit moment has gone
  a->SetTrigger("stop");
  w.Step(0.35f, 2);  // 1.4
  EXPECT_EQ(a->CurrentStateName(), "run") << "waits for the next pass's exit moment";
  w.Step(0.35f);     // 1.75: leaves at 1.5, stop gets 0.25 s
  EXPECT_EQ(a->CurrentStateName(), "stop");
  EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-5f);
}

TEST(Animator, TriggerStaysSetUntilATransitionUsesItOrItIsReset) {
  AnimWorld w;
  Animator* a = w.AddAnimator(EnemyController());
  a->SetTrigger("attack");
  a->SetTrigger("die");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "die") << "from-any transitions are checked first";
  EXPECT_TRUE(a->IsTriggerSet("attack")) << "no transition from die uses it";

  // Play moves to run without clearing the attack trigger, which has been pending since die won
  // the first frame.
  a->Play("run");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "attack") << "the stale trigger fires on entering run";

  // The same route again, but the trigger is withdrawn before the step, so run has nothing to
  // leave on.
  a->Play("run");
  a->SetTrigger("attack");
  a->ResetTrigger("attack");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "run");
}

TEST(Animator, TriggersSetTwiceOrResetUnsetCountOnce) {
  AnimWorld w;
  Animator* a = w.AddAnimator(EnemyController());
  a->SetTrigger("attack");
  a->ResetTrigger("die");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "attack") << "resetting a trigger that was not set leaves the others";
  a->Play("run");
  a->SetTrigger("attack");
  a->SetTrigger("attack");
  w.Step(0.1f);
  // Had the second SetTrigger been counted, one would be left over now and this step would go to
  // attack again.
  a->Play("run");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "run") << "a trigger set twice is used up once";
  a->SetTrigger("die");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "die");
}

TEST(Animator, SpeedZeroFreezesPoseStateAndEvents) {
  AnimWorld w;
  Journal j;
  w.body->AddComponent<EventProbe>(j, std::set<std::string>{"StepEvent"});
  auto clip = Clip("walk", 1.0f, true);
  // The arm rises 1 unit in 1 s, so its height equals the normalised time. The event lies just one
  // step of 0.25 beyond the point where the test freezes the animator.
  clip->AddKeys("arm", {{.time = 0}, {.time = 1, .position = {0, 1, 0}}}).AddEvent(0.5f, "StepEvent");
  auto c = Single(clip);
  c->AddState("other", Clip("other", 1.0f)).AddTransition("only", "other", {.trigger = "go"});
  Animator* a = w.AddAnimator(c);
  w.Step(0.25f);
  const glm::vec3 frozen = w.arm->transform.LocalPosition();
  EXPECT_NEAR(frozen.y, 0.25f, 1e-5f);

  a->SetSpeed(0);
  // The trigger stays pending through all 8 frames: at speed 0 the animator takes no transition.
  a->SetTrigger("go");
  w.Step(0.25f, 8);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(a->CurrentStateName(), "only");
  EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-6f);
  EXPECT_EQ(w.arm->transform.LocalPosition(), frozen);

  // The same freeze by the other route: the animator's own speed is back to 1, but game time
  // stands still.
  engine::Time::SetTimeScale(0);
  a->SetSpeed(1);
  w.Step(0.25f, 4);
  EXPECT_TRUE(j.empty()) << "a paused game time moves no animation";
  engine::Time::SetTimeScale(1);
  // The trigger is still pending and would lead out of the state before its event. With it
  // cleared, the step goes from 0.25 to exactly 0.5 and fires the event.
  a->ResetTrigger("go");
  w.Step(0.25f);
  EXPECT_EQ(j, Journal{"StepEvent"});

  // A negative speed is stored as 0 and reported, so playback does not run backwards.
  a->SetSpeed(-2);
  EXPECT_EQ(a->Speed(), 0.0f);
  EXPECT_EQ(Warnings("is not a number of 0 or more"), 1u);
}

TEST(Animator, EventsOnFrameBoundariesFireExactlyOnce) {
  AnimWorld w;
  Journal j;
  w.body->AddComponent<EventProbe>(j, std::set<std::string>{"Start", "Half", "End"});
  auto clip = Clip("once", 1.0f);
  clip->AddEvent(0.0f, "Start").AddEvent(0.5f, "Half").AddEvent(1.0f, "End");
  w.AddAnimator(Single(clip));
  // Steps of 0.25 are exact in binary, so the second one ends precisely on Half. An event belongs
  // to the step that reaches it, not to the one that starts there; the event at 0 has no earlier
  // step and goes with the first.
  w.Step(0.25f);
  EXPECT_EQ(j, Journal{"Start"}) << "an event at a state's first moment fires on its first step";
  w.Step(0.25f);
  EXPECT_EQ(j, (Journal{"Start", "Half"}));
  w.Step(0.25f);
  EXPECT_EQ(j.size(), 2u) << "the boundary event must not fire again";
  // The first of these steps reaches 1.0 and fires End; the other five find the clip already at
  // its end.
  w.Step(0.25f, 6);
  EXPECT_EQ(j, (Journal{"Start", "Half", "End"}));
}

TEST(Animator, BigDeltaFiresEverySkippedEventInOrderAcrossLoops) {
  AnimWorld w;
  Journal j;
  w.body->AddComponent<EventProbe>(j, std::set<std::string>{"A", "B"});
  auto clip = Clip("cycle", 1.0f, true);
  clip->AddEvent(0.75f, "B", 2.0f).AddEvent(0.25f, "A");
  w.AddAnimator(Single(clip));
  // This step passes 0.25, 0.75, 1.25, 1.75 and 2.25 and stops at 2.6; the next one, to 2.8,
  // passes 2.75.
  w.Step(2.6f);
  EXPECT_EQ(j, (Journal{"A", "B(2)", "A", "B(2)", "A"}));
  w.Step(0.2f);
  EXPECT_EQ(j.size(), 6u);
  EXPECT_EQ(j.back(), "B(2)");
}

TEST(Animator, EachEventFiresOncePerPassWhateverTheSpeed) {
  AnimWorld w;
  Journal j;
  w.body->AddComponent<EventProbe>(j, std::set<std::string>{"Tick"});
  auto clip = Clip("cycle", 1.0f, true);
  // The events at 0 and 1 meet at every loop point, where neither may be lost or fired twice.
  for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) clip->AddEvent(t, "Tick");
  Animator* a = w.AddAnimator(Single(clip));
  const float speeds[] = {1.0f, 0.37f, 3.1f, 0.5f, 7.0f};
  double played = 0;
  // A new speed each frame makes steps of about 0.006 to 0.117 s, so events and loop points fall
  // at uneven places within them.
  for (int frame = 0; frame < 200; ++frame) {
    a->SetSpeed(speeds[frame % 5]);
    played += double(1.0f / 60) * a->Speed();
    w.Step(1.0f / 60);
  }
  // Per pass: 0.1, 0.3, 0.5, 0.7, 0.9 and the pass boundary (the 1.0 of one pass and the 0 of the next).
  const double passes = a->StateTime();
  // The clip lasts 1 s, so the state's time in seconds is also its number of passes. The five
  // speeds add up to 11.97, and 40 rounds of them at 1/60 s play about 7.98 s.
  EXPECT_NEAR(passes, played, 1e-3);
  const int whole = int(passes);
  int expected = 1 + whole * 7;  // the 0 of the first pass, then 7 per completed pass
  // The unfinished pass adds the events it has already reached. At 7.98 that is all five, for a
  // total of 1 + 7 * 7 + 5 = 55.
  for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
    if (passes - whole >= t) ++expected;
  EXPECT_EQ(int(j.size()), expected);
}

TEST(Animator, SpeedChangedByAHandlerStopsTheStepAtThatEvent) {
  AnimWorld w;
  Journal j;
  auto* probe = w.body->AddComponent<EventProbe>(j, std::set<std::string>{"Freeze", "Same", "Later"});
  auto clip = Clip("c", 1.0f);
  clip->AddEvent(0.2f, "Freeze").AddEvent(0.2f, "Same").AddEvent(0.6f, "Later");
  Animator* a = w.AddAnimator(Single(clip));
  // The handler runs inside the animator's own step, so the new speed has to be noticed before the
  // step goes on.
  probe->onEvent = [&](const std::string& m) {
    if (m == "Freeze") a->SetSpeed(0);
  };
  w.Step(0.8f);
  EXPECT_EQ(j, (Journal{"Freeze", "Same"})) << "the moment's other events fire, later ones wait";
  EXPECT_NEAR(a->NormalizedTime(), 0.2f, 1e-6f);
  a->SetSpeed(1);
  // From 0.2, half a second leads to 0.7 and so past Later at 0.6.
  w.Step(0.5f);
  EXPECT_EQ(j, (Journal{"Freeze", "Same", "Later"}));
}

TEST(Animator, RestartsAtTheEntryStateWhenActivated) {
  AnimWorld w;
  Journal j;
  w.body->AddComponent<EventProbe>(j, std::set<std::string>{"RunStart"});
  auto run = Clip("run", 1.0f, true);
  run->AddEvent(0.0f, "RunStart");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("run", run).AddState("attack", Clip("attack", 0.5f)).AddState("die", Clip("die", 1.0f));
  controller->AddTransition("run", "attack", {.trigger = "attack"});
  controller->AddTransitionFromAny("die", {.trigger = "die"});
  Animator* a = w.AddAnimator(controller);
  w.Step(0.1f);
  a->SetTrigger("die");
  w.Step(0.1f);
  // No transition from die uses this trigger, so it is still pending when the body is switched
  // off. If kept, it would send the restarted run straight to attack.
  a->SetTrigger("attack");
  ASSERT_EQ(a->CurrentStateName(), "die");

  w.body->SetActive(false);
  w.Step(0.1f, 3);
  EXPECT_EQ(a->CurrentStateName(), "die") << "an inactive animator does not run";
  // The restart happens on activation itself, before any step. RunStart waits for the next step
  // and then fires a second time, as run has begun anew.
  w.body->SetActive(true);
  EXPECT_EQ(a->CurrentStateName(), "run");
  EXPECT_EQ(a->NormalizedTime(), 0.0f);
  EXPECT_FALSE(a->IsTriggerSet("attack")) << "triggers of the last life are dropped";
  w.Step(0.1f);
  EXPECT_EQ(j, (Journal{"RunStart", "RunStart"}));
  EXPECT_EQ(a->CurrentStateName(), "run");
}

TEST(Animator, PoseIsTheRestPoseMovedByTheClipAndBlendsBetweenStates) {
  AnimWorld w;
  // Set before the animator is added, this scale belongs to the rest pose. Half way through, the
  // clip's factor is 1.25, giving 2 * 1.25 = 2.5.
  w.arm->transform.SetLocalScale({2, 2, 2});
  auto lift = Clip("lift", 1.0f);
  lift->AddKeys("arm", {{.time = 0}, {.time = 1, .position = {0, 4, 0}, .scale = {1.5f, 1.5f, 1.5f}}});
  lift->AddKeys("hand", {{.time = 0, .euler = {0, 90, 0}}});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("lift", lift).AddState("idle", Clip("idle", 1.0f, true));
  c->AddTransition("lift", "idle", {.trigger = "rest", .blend = 0.4f});
  Animator* a = w.AddAnimator(c);
  w.Step(0.5f);
  EXPECT_NEAR(w.arm->transform.LocalPosition().x, 1.0f, 1e-6f) << "offsets add to the rest position";
  EXPECT_NEAR(w.arm->transform.LocalPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(w.arm->transform.LocalScale().x, 2.5f, 1e-5f) << "scale multiplies the rest scale";
  EXPECT_NEAR(w.hand->transform.LocalEulerAngles().y, 90.0f, 1e-3f);

  a->SetTrigger("rest");
  // The outgoing side is the pose held at the switch, not a clip that plays on: a height of 2
  // blended half way to rest gives 1, where a lift still moving would be at 2.8 and give 1.4.
  w.Step(0.2f);  // half way through the blend from the pose at 0.5
  EXPECT_NEAR(w.arm->transform.LocalPosition().y, 1.0f, 1e-5f);
  w.Step(0.2f);
  EXPECT_NEAR(w.arm->transform.LocalPosition().y, 0.0f, 1e-5f) << "a part the new clip leaves alone returns to rest";
  EXPECT_NEAR(w.arm->transform.LocalScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(w.hand->transform.LocalEulerAngles().y, 0.0f, 1e-3f);
}

TEST(Animator, MissingPartsAreReportedOnceAndRebindFindsThemLater) {
  AnimWorld w;
  auto clip = Clip("wave", 1.0f, true);
  clip->AddKeys("tail", {{.time = 0, .position = {0, 1, 0}}});
  auto c = Single(clip);
  engine::SceneObject* other = w.Scene().CreateObject("other");
  // Both animators share the controller and neither rig has a tail, so each adds one warning.
  w.AddAnimator(c, other);
  engine::Animator* a = w.AddAnimator(c);
  w.Step(0.1f, 3);
  EXPECT_EQ(Warnings("no part named \"tail\""), 2u) << "once per object, not per frame";
  // The missing part keeps its entry in the rig, with no object behind it.
  EXPECT_EQ(a->GetRig().GetPart(0).object.Get(), nullptr);

  // The tail sits under the arm and so within the body's rig. Rebind looks the names up again,
  // after which the clip's offset reaches the new object.
  engine::SceneObject* tail = w.Scene().CreateObject("tail", &w.arm->transform);
  a->Rebind();
  w.Step(0.1f);
  EXPECT_EQ(tail->transform.LocalPosition().y, 1.0f);
  EXPECT_EQ(Warnings("no part named \"tail\""), 2u);
}

TEST(Animator, EventsGoToTheFirstComponentThatHandlesThemAndOrphansWarnOnce) {
  AnimWorld w;
  Journal first, second;
  // This probe returns false for BossWalkEvent, which lets the second one have it. RoarEvent ends
  // here, though the second could handle it too.
  w.body->AddComponent<EventProbe>(first, std::set<std::string>{"RoarEvent"});
  w.body->AddComponent<EventProbe>(second, std::set<std::string>{"RoarEvent", "BossWalkEvent"});
  auto clip = Clip("walk", 1.0f, true);
  clip->AddEvent(0.25f, "BossWalkEvent", -0.5f).AddEvent(0.5f, "RoarEvent").AddEvent(0.75f, "NobodyEvent");
  w.AddAnimator(Single(clip));
  // Each step is one whole pass, so the orphan event comes up three times yet warns once.
  w.Step(1.0f, 3);
  EXPECT_EQ(first, (Journal{"RoarEvent", "RoarEvent", "RoarEvent"}));
  EXPECT_EQ(second, (Journal{"BossWalkEvent(-0.5)", "BossWalkEvent(-0.5)", "BossWalkEvent(-0.5)"}));
  EXPECT_EQ(Warnings("\"NobodyEvent\""), 1u);
}

TEST(Animator, UnknownNamesAreReportedAndChangeNothing) {
  AnimWorld w;
  Animator* a = w.AddAnimator(EnemyController());
  a->SetTrigger("jump");
  a->SetTrigger("jump");
  a->ResetTrigger(12345);
  a->Play("fly");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "run");
  EXPECT_EQ(Warnings("no trigger \"jump\""), 1u);
  EXPECT_EQ(Warnings("no trigger with id 12345"), 1u);
  EXPECT_EQ(Warnings("no state named \"fly\""), 1u);

  // Play takes a start point as a fraction of the clip and applies it with no step in between.
  a->Play("attack", 0.5f);
  EXPECT_EQ(a->CurrentStateName(), "attack");
  EXPECT_EQ(a->NormalizedTime(), 0.5f);

  engine::SceneObject* bare = w.Scene().CreateObject("bare");
  // Without a controller there are no names to look up. The two calls below lead to a single
  // warning, and the step leaves the state name empty.
  Animator* none = bare->AddComponent<Animator>();
  none->SetTrigger("run");
  none->Play("run");
  w.Step(0.1f);
  EXPECT_EQ(none->CurrentStateName(), "");
  EXPECT_EQ(Warnings("(it has no controller)"), 1u);
}

TEST(Animator, BrokenControllerInputIsReportedAndPlaysSafely) {
  AnimWorld w;
  Journal j;
  w.body->AddComponent<EventProbe>(j, std::set<std::string>{"Hit", "Back"});
  auto c = std::make_shared<AnimatorController>();
  // With a length of 0, the events at 0 and at 1 fall on the same moment.
  auto flash = Clip("flash", 0.0f);
  flash->AddEvent(0.0f, "Hit").AddEvent(1.0f, "Back");
  c->AddState("run", Clip("run", 1.0f, true)).AddState("flash", flash).AddState("empty", nullptr);
  c->AddTransition("run", "flash", {.trigger = "hit"});
  c->AddTransition("flash", "run", {.exitTime = 1.0f});
  // This transition and the next two are refused: two name an unknown state and one has no
  // condition that could set it off. The two added before them remain.
  c->AddTransition("run", "nowhere", {.trigger = "x"});
  c->AddTransition("nowhere", "run", {.trigger = "x"});
  c->AddTransition("run", "empty", {});
  c->AddState("run", Clip("again", 1.0f));
  // An unknown entry is reported and leaves run as the starting state.
  c->SetEntry("missing");
  EXPECT_EQ(Warnings("unknown state \"nowhere\""), 2u);
  EXPECT_EQ(Warnings("neither a trigger nor an exit time"), 1u);
  EXPECT_EQ(Warnings("state \"empty\" has no clip"), 1u);
  EXPECT_EQ(Warnings("exists already"), 1u);
  EXPECT_EQ(Warnings("no state named \"missing\" to enter at"), 1u);
  EXPECT_EQ(c->Transitions().size(), 2u);

  Animator* a = w.AddAnimator(c);
  EXPECT_EQ(a->CurrentStateName(), "run");
  a->SetTrigger("hit");
  // Within one frame the animator goes from run to flash and back: both events fire, the exit time
  // is met at once, and run gets the full 0.25 s.
  w.Step(0.25f);
  EXPECT_EQ(j, (Journal{"Hit", "Back"})) << "a clip of no length plays through at once";
  EXPECT_EQ(a->CurrentStateName(), "run");
  EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-6f) << "and takes no time from the frame";

  // A state without a clip can be entered; it has no length and counts as played to its end.
  a->Play("empty");
  w.Step(0.25f);
  EXPECT_EQ(a->CurrentStateName(), "empty");
  EXPECT_EQ(a->NormalizedTime(), 1.0f);
}

TEST(Animator, DeactivationInsideAnEventStopsTheRestOfTheFrame) {
  AnimWorld w;
  Journal j;
  auto* probe = w.body->AddComponent<EventProbe>(j, std::set<std::string>{"DeathEvent", "After"});
  auto clip = Clip("die", 1.0f);
  clip->AddEvent(0.5f, "DeathEvent").AddEvent(0.9f, "After");
  Animator* a = w.AddAnimator(Single(clip));
  // Another animator enabled from inside the walk starts in the next frame.
  engine::SceneObject* late = w.Scene().CreateObject("late");
  // Switched off before it gets its animator, so the system counts one animator until the handler
  // turns this object on.
  late->SetActive(false);
  Journal lateJournal;
  late->AddComponent<EventProbe>(lateJournal, std::set<std::string>{"After"});
  auto lateClip = Clip("l", 1.0f);
  lateClip->AddEvent(0.0f, "After");
  w.AddAnimator(Single(lateClip), late);
  probe->onEvent = [&](const std::string& m) {
    if (m != "DeathEvent") return;
    w.body->SetActive(false);
    late->SetActive(true);
  };
  auto& system = w.engine.Service<engine::AnimationSystem>();
  EXPECT_EQ(system.AnimatorCount(), 1u);
  // One second would also pass the event at 0.9, but it must not fire once the body is off. The
  // count is 1 again afterwards, now for the late object instead of the body.
  w.Step(1.0f);
  EXPECT_EQ(j, Journal{"DeathEvent"});
  EXPECT_TRUE(lateJournal.empty());
  EXPECT_EQ(system.AnimatorCount(), 1u);
  w.Step(0.1f);
  EXPECT_EQ(lateJournal, Journal{"After"});
  EXPECT_EQ(j, Journal{"DeathEvent"});
  EXPECT_EQ(a->CurrentStateName(), "only");
}

TEST(Animator, ControllerExtendedAfterAssignmentIsPickedUp) {
  AnimWorld w;
  auto c = std::make_shared<AnimatorController>();
  c->AddState("idle", Clip("idle", 1.0f, true));
  Animator* a = w.AddAnimator(c);
  w.Step(0.1f);
  auto wave = Clip("wave", 1.0f);
  // No clip moved the hand when the controller was assigned, so picking up the new state also
  // means binding a new part.
  wave->AddKeys("hand", {{.time = 0, .position = {0, 3, 0}}});
  c->AddState("wave", wave).AddTransition("idle", "wave", {.trigger = "wave"});
  // The trigger is newer than the assignment too, and must be known here, before the next step.
  a->SetTrigger("wave");
  w.Step(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "wave");
  EXPECT_EQ(w.hand->transform.LocalPosition().y, 3.0f);
}
