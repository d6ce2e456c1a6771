/*
 * Builds the animator controllers for enemies and guards on first request and hands out the cached
 * one afterwards. For an enemy, the body plan gives the proportions, EnemyStyle adds the kind's
 * gait, HumanoidClips turns that style into clips, and Wire links the states. The guard uses its
 * plan's proportions alone and has its own, smaller set of transitions. Both share one cache,
 * which is reached without a lock.
 */
#include "art/clips/Clips.h"

#include <map>
#include <string>

#include "art/clips/HumanoidClips.h"
#include "art/models/EnemyModels.h"
#include "art/models/UnitModels.h"

namespace art {
namespace {

using engine::AnimatorController;
using Controller = std::shared_ptr<const AnimatorController>;

// std::less<> lets find compare a literal such as "#guard" without building a std::string.
std::map<std::string, Controller, std::less<>>& Cache() {
  static std::map<std::string, Controller, std::less<>> cache;
  return cache;
}

// Only proportions come from the plan; timing and swing keep MotionStyle's defaults unless
// EnemyStyle changes them.
MotionStyle StyleOf(const HumanoidPlan& plan) {
  MotionStyle st;
  st.scale = plan.scale;
  st.hipHeight = plan.hipHeight;
  st.footOffset = plan.hipHalfWidth;
  st.armLRest = plan.armLRest;
  st.armRRest = plan.armRRest;
  return st;
}

// "BASIC" matches no branch and so moves with the defaults; the other kinds override just the
// fields set in their branch.
MotionStyle EnemyStyle(std::string_view kind) {
  MotionStyle st = StyleOf(EnemyModels::Plan(kind));
  if (kind == "ZOMBIE") {
    st.runCycle = 0.62f;
    st.stride = 30;
    st.armSwing = 9;
    st.bob = 0.07f;
    st.lean = 4;
    st.twist = 10;
    st.headWobble = 12;
  } else if (kind == "SOLDIER") {
    st.armSwing = 22;
    st.lean = 10;
  } else if (kind == "ROBOT") {
    st.runCycle = 0.55f;
    st.stride = 32;
    st.armSwing = 24;
    st.bob = 0.03f;
    st.lean = 3;
    st.twist = 0;
  } else if (kind == "DARTH VADER") {
    st.runCycle = 0.56f;
    st.stride = 34;
    st.armSwing = 16;
    st.bob = 0.035f;
    st.lean = 6;
  } else if (kind == EnemyModels::kBoss) {
    st.runCycle = 2.0f;
    st.stride = 24;
    st.armSwing = 14;
    st.bob = 0.06f;
    st.lean = 6;
    st.twist = 8;
    st.attackLength = 1.5f;
    st.roarLength = 2.2f;
  }
  return st;
}

// Triggers move between the living states; death and the fall end everything.
void Wire(AnimatorController& c) {
  // Each of these five leads to the four others, and run also to itself, 21 links in all. An
  // attack gets no link to itself, so it goes on looping when its own trigger comes again.
  const char* living[] = {"run", "attack-0", "attack-1", "leap", "roar"};
  c.AddTransitionFromAny("die", {.trigger = "die", .blend = 0.1f});
  c.AddTransitionFromAny("fall", {.trigger = "fall", .blend = 0.08f});
  for (const char* from : living)
    for (const char* to : living)
      if (std::string_view(from) != to || std::string_view(to) == "run")
        c.AddTransition(from, to, {.trigger = to, .blend = 0.12f});
  // Needs no trigger: exitTime 1.0 is the end of the clip.
  c.AddTransition("roar", "run", {.exitTime = 1.0f, .blend = 0.2f});
}

Controller BuildEnemy(std::string_view kind) {
  const bool boss = kind == EnemyModels::kBoss;
  const MotionStyle st = EnemyStyle(kind);
  auto c = std::make_shared<AnimatorController>();
  c->AddState("run", boss ? HumanoidClips::BossWalk(st) : HumanoidClips::Run(st));
  c->AddState("attack-0", HumanoidClips::Attack0(st));
  c->AddState("attack-1", HumanoidClips::Attack1(st));
  c->AddState("leap", HumanoidClips::Leap(st));
  c->AddState("fall", HumanoidClips::Fall(st));
  c->AddState("die", boss ? HumanoidClips::GiantDie(st) : HumanoidClips::Die(st));
  c->AddState("roar", HumanoidClips::Roar(st, boss));
  c->AddState("idle", HumanoidClips::Idle(st));  // on show only: no transition leads to it
  Wire(*c);
  return c;
}

Controller BuildGuard() {
  const MotionStyle st = StyleOf(UnitModels::GuardPlan());
  auto c = std::make_shared<AnimatorController>();
  c->AddState("idle", HumanoidClips::GuardIdle(st));
  c->AddState("shoot", HumanoidClips::GuardShoot(st));
  c->AddState("die", HumanoidClips::GuardDie(st));
  c->AddState("walk", HumanoidClips::Run(st));  // a new guard on its way to its post
  c->AddTransition("idle", "shoot", {.trigger = "shoot"});
  // A new trigger during a shot starts the clip again, so quick fire need not wait for the recoil
  // to end.
  c->AddTransition("shoot", "shoot", {.trigger = "shoot"});
  c->AddTransition("shoot", "idle", {.exitTime = 1.0f, .blend = 0.1f});
  c->AddTransition("idle", "walk", {.trigger = "walk", .blend = 0.1f});
  c->AddTransition("walk", "idle", {.trigger = "stand", .blend = 0.15f});
  c->AddTransitionFromAny("die", {.trigger = "die", .blend = 0.1f});
  return c;
}

}  // namespace

Controller Clips::Enemy(std::string_view kind) {
  // Unknown kinds become "BASIC" before the lookup, so they share its one entry.
  const std::string key = EnemyModels::IsKind(kind) ? std::string(kind) : std::string("BASIC");
  auto& cache = Cache();
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  return cache.emplace(key, BuildEnemy(key)).first->second;
}

Controller Clips::Guard() {
  auto& cache = Cache();
  if (auto found = cache.find("#guard"); found != cache.end()) return found->second;
  return cache.emplace("#guard", BuildGuard()).first->second;
}

// Drops only the cache's own references: a controller still held elsewhere stays alive, and the
// next request builds a new one.
void Clips::Clear() { Cache().clear(); }

}  // namespace art
