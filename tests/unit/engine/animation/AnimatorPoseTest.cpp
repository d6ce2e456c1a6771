// An animator writes its pose to the parts only when they are looked at; whoever looks, and
// whenever, must see what a pose written at every step would show.
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationFixture.h"

using namespace animtest;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::Transform;
using Journal = std::vector<std::string>;

namespace {

// arm rises 0 -> 4 over its second and turns 90 degrees about y; the hand is no part of it.
std::shared_ptr<AnimatorController> Lift() {
  auto lift = std::make_shared<AnimationClip>("lift", 1.0f);
  lift->AddKeys("arm", {{.time = 0, .euler = {0, 90, 0}}, {.time = 1, .position = {0, 4, 0}, .euler = {0, 90, 0}}});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("lift", lift);
  return c;
}

// The fixture's rig with a ring on the hand, one unit forward.
struct RingWorld : AnimWorld {
  engine::SceneObject* ring = nullptr;
  RingWorld() {
    ring = Scene().CreateObject("ring", &hand->transform);
    ring->transform.SetLocalPosition({0, 0, 1});
  }
};

}  // namespace

TEST(AnimatorPose, EveryReadSeesThePoseOfTheLastStep) {
  // After one step of half a second the arm stands at (1, 2, 0) turned to face +x, so the ring
  // one unit forward of the hand is at (2, 2, 0). Each read is the first one after the step.
  struct Case {
    const char* read;
    std::function<float(RingWorld&)> value;
    float expected;
  };
  const Case cases[] = {
      {"a part's local position", [](RingWorld& w) { return w.arm->transform.LocalPosition().y; }, 2},
      {"a part's local euler angles", [](RingWorld& w) { return w.arm->transform.LocalEulerAngles().y; }, 90},
      {"a child's world position", [](RingWorld& w) { return w.ring->transform.Position().x; }, 2},
      {"a child's world matrix", [](RingWorld& w) { return w.ring->transform.LocalToWorld()[3].y; }, 2},
      {"a child's point moved to world", [](RingWorld& w) { return w.ring->transform.TransformPoint({0, 1, 0}).y; }, 3},
      {"a child's world rotation", [](RingWorld& w) { return w.ring->transform.Forward().x; }, 1},
      {"a child's world euler angles", [](RingWorld& w) { return w.ring->transform.EulerAngles().y; }, 90},
  };
  for (const Case& c : cases) {
    RingWorld w;
    w.AddAnimator(Lift());
    w.Step(0.5f);
    EXPECT_NEAR(c.value(w), c.expected, 1e-5f) << c.read;
  }
}

TEST(AnimatorPose, AStepChangesTheVersionOfEverythingBelowAPart) {
  RingWorld w;
  w.AddAnimator(Lift());
  w.Step(0.25f);
  const std::uint64_t ring = w.ring->transform.Version(), body = w.body->transform.Version();
  w.Step(0.25f);
  EXPECT_NE(w.ring->transform.Version(), ring) << "a collider on the ring must be placed again";
  EXPECT_EQ(w.body->transform.Version(), body) << "the root is no part";
  const std::uint64_t after = w.ring->transform.Version();
  EXPECT_EQ(w.ring->transform.Version(), after) << "looking twice is one change";
}

TEST(AnimatorPose, AHandlerSeesThePreviousStepAndAWriteBetweenStepsStays) {
  AnimWorld w;
  Journal j;
  auto* probe = w.body->AddComponent<EventProbe>(j, std::set<std::string>{"Peak"});
  auto lift = std::make_shared<AnimationClip>("lift", 1.0f);
  lift->AddKeys("arm", {{.time = 0}, {.time = 1, .position = {0, 4, 0}}});
  lift->AddEvent(0.75f, "Peak");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("lift", lift);
  w.AddAnimator(c);
  float seen = -1;
  probe->onEvent = [&](const std::string&) { seen = w.arm->transform.LocalPosition().y; };
  w.Step(0.5f);
  w.Step(0.5f);
  EXPECT_FLOAT_EQ(seen, 2.0f) << "during a step the parts still show the step before";
  EXPECT_FLOAT_EQ(w.arm->transform.LocalPosition().y, 4.0f);

  w.arm->transform.SetLocalPosition({7, 7, 7});
  EXPECT_EQ(w.arm->transform.LocalPosition(), glm::vec3(7, 7, 7)) << "a write after a step is not overwritten by it";
}

TEST(AnimatorPose, APartSharedByTwoRigsShowsTheAnimatorThatStepsLater) {
  // The body's animator moves arm and hand up by 1; one on the arm moves the hand up by 5 from
  // its rest, which is where the body's first pose put it when it was bound second.
  auto both = std::make_shared<AnimationClip>("both", 1.0f, true);
  both->AddKeys("arm", {{.time = 0, .position = {0, 1, 0}}}).AddKeys("hand", {{.time = 0, .position = {0, 1, 0}}});
  auto handOnly = std::make_shared<AnimationClip>("hand", 1.0f, true);
  handOnly->AddKeys("hand", {{.time = 0, .position = {0, 5, 0}}});
  auto bodyController = std::make_shared<AnimatorController>();
  bodyController->AddState("both", both);
  auto armController = std::make_shared<AnimatorController>();
  armController->AddState("hand", handOnly);
  for (const bool armStepsFirst : {false, true}) {
    AnimWorld w;
    Animator* armAnimator = nullptr;
    if (armStepsFirst) armAnimator = w.AddAnimator(nullptr, w.arm);  // enabled first, bound second
    w.AddAnimator(bodyController);
    if (armAnimator) {
      armAnimator->SetController(armController);
    } else {
      w.AddAnimator(armController, w.arm);
    }
    const float hand = armStepsFirst ? 1.0f : 6.0f;
    for (int frame = 0; frame < 3; ++frame) {
      w.Step(0.1f);
      EXPECT_EQ(w.hand->transform.LocalPosition().y, hand) << armStepsFirst;
      EXPECT_EQ(w.arm->transform.LocalPosition().y, 1.0f);
      EXPECT_EQ(w.hand->transform.LocalPosition().y, hand) << "reading the arm wrote no older pose on the hand";
    }
  }
}

TEST(AnimatorPose, AnAnimatorOrAPartGoneWithAPoseDue) {
  {  // switched off: the parts keep the last pose, whoever looks later
    AnimWorld w;
    w.AddAnimator(Lift());
    w.Step(0.5f);
    w.body->SetActive(false);
    w.Step(0.5f);
    EXPECT_FLOAT_EQ(w.arm->transform.LocalPosition().y, 2.0f);
  }
  {  // destroyed: it still steps in that frame, its pose is written as it goes, and the parts forget it
    AnimWorld w;
    Animator* a = w.AddAnimator(Lift());
    w.Step(0.25f);
    engine::Destroy(a);
    w.Step(0.25f);
    w.Step(0.25f);
    EXPECT_FLOAT_EQ(w.arm->transform.LocalPosition().y, 2.0f);
    w.arm->transform.SetLocalPosition({0, 9, 0});
    EXPECT_FLOAT_EQ(w.arm->transform.LocalPosition().y, 9.0f);
  }
  {  // a part destroyed first, then the animator with a pose due on the others
    RingWorld w;
    auto clip = std::make_shared<AnimationClip>("wave", 1.0f, true);
    clip->AddKeys("arm", {{.time = 0, .position = {0, 3, 0}}}).AddKeys("hand", {{.time = 0, .position = {0, 1, 0}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("wave", clip);
    Animator* a = w.AddAnimator(c);
    w.Step(0.1f);
    engine::Destroy(w.hand);
    w.Step(0.1f, 2);
    EXPECT_EQ(a->GetRig().PartTransform(1), nullptr);
    engine::Destroy(a);
    w.Step(0.1f);
    EXPECT_FLOAT_EQ(w.arm->transform.LocalPosition().y, 3.0f);
  }
  {  // the whole rig torn down at once, the animator's object first
    RingWorld w;
    w.AddAnimator(Lift());
    w.Step(0.5f);
    engine::Destroy(w.body);
    w.Step(0.1f);
    EXPECT_EQ(w.Scene().Find("ring"), nullptr);
  }
}

namespace {

struct Seen {
  std::vector<std::uint32_t> handlers;  // what the event handlers read, as bits
  std::vector<std::uint32_t> end;       // every transform's local pose after the last step
};

void Put(std::vector<std::uint32_t>& bits, glm::vec3 v) {
  for (int i = 0; i < 3; ++i) bits.push_back(std::bit_cast<std::uint32_t>(v[i]));
}

// A run of states, blends, events, a trigger inside a blend and a jump by Play.
Seen Play(bool lookEveryFrame) {
  RingWorld w;
  Journal j;
  auto* probe = w.body->AddComponent<EventProbe>(j, std::set<std::string>{"Hit", "Fall"});
  auto run = std::make_shared<AnimationClip>("run", 0.6f, true);
  run->AddKeys("arm", {{.time = 0, .euler = {30, 0, 0}}, {.time = 0.5f, .euler = {-30, 0, 10}}, {.time = 1, .euler = {30, 0, 0}}},
               engine::Interpolation::Smooth);
  run->AddCurve("hand", [](float t) { return engine::PartPose{.position = {0, 0.05f * std::sin(t * 12.566f), 0}}; });
  auto attack = std::make_shared<AnimationClip>("attack", 0.5f);
  attack->AddKeys("arm", {{.time = 0}, {.time = 1, .position = {0.3f, 1, 0}, .scale = {1.2f, 1, 1}}});
  attack->AddEvent(0.5f, "Hit");
  auto die = std::make_shared<AnimationClip>("die", 1.0f);
  die->AddKeys("hand", {{.time = 0, .euler = {0, 0, 0}}, {.time = 1, .euler = {90, 45, 0}}});
  die->AddEvent(0.0f, "Fall");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("run", run).AddState("attack", attack).AddState("die", die);
  c->AddTransition("run", "attack", {.trigger = "attack", .blend = 0.25f});
  c->AddTransition("attack", "run", {.exitTime = 1.0f, .blend = 0.2f});
  c->AddTransitionFromAny("die", {.trigger = "die"});
  c->AddTransition("die", "run", {.trigger = "rise", .blend = 0.3f});
  Animator* a = w.AddAnimator(c);

  Seen seen;
  probe->onEvent = [&](const std::string&) {
    Put(seen.handlers, w.ring->transform.Position());
    Put(seen.handlers, w.arm->transform.LocalScale());
  };
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 10 || frame == 50) a->SetTrigger("attack");
    if (frame == 53) a->SetTrigger("die");  // inside the blend into attack
    if (frame == 80) a->SetTrigger("rise");
    if (frame == 100) a->Play("attack", 0.4f);
    w.Step(frame % 7 == 0 ? 0.1f : 1.0f / 60);
    if (lookEveryFrame) w.ring->transform.Position();
  }
  for (const Transform* t : {&w.body->transform, &w.arm->transform, &w.hand->transform, &w.ring->transform}) {
    Put(seen.end, t->LocalPosition());
    Put(seen.end, t->LocalScale());
    const glm::quat r = t->LocalRotation();
    Put(seen.end, {r.x, r.y, r.z});
    seen.end.push_back(std::bit_cast<std::uint32_t>(r.w));
  }
  EXPECT_EQ(j, (Journal{"Hit", "Fall", "Hit"})) << "the run passes its handlers";
  return seen;
}

}  // namespace

TEST(AnimatorPose, LookingEveryFrameOrOnlyAtTheEndEndsTheSame) {
  const Seen looked = Play(true), unlooked = Play(false);
  EXPECT_EQ(looked.handlers, unlooked.handlers);
  EXPECT_EQ(looked.end, unlooked.end);
}
