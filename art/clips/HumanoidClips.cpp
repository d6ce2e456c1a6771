/*
 * Makes the clips that move a humanoid's named parts: legs, arms, hips, torso and head. Each
 * method creates a new clip from a MotionStyle, fills its tracks with formulas or keyframes, and
 * some add events for the game to react to. Times run from 0 to 1 over the clip's length, so a
 * longer clip plays the same motion more slowly. Angles are in degrees, and poses are offsets from
 * the part's rest; From converts where an absolute pitch is wanted.
 */
#include "art/clips/HumanoidClips.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"

namespace art {
namespace {

using engine::AnimationClip;
using engine::Interpolation;
using engine::Keyframe;
using engine::PartPose;
using glm::vec3;

// sin(kTau * t) makes one full wave in a pass and is 0 at both ends, so looping curves join
// without a jump.
constexpr float kTau = glm::two_pi<float>();

// For curves, which return a finished pose, while Key keeps Euler angles for keyframes. Scale is
// fixed at 1, so the breathing torsos build their PartPose themselves.
PartPose Turned(vec3 euler, vec3 position = vec3(0)) { return PartPose{position, engine::EulerToQuat(euler), vec3(1)}; }

// A key that turns a part by `euler` from its rest.
Keyframe Key(float t, vec3 euler, vec3 position = vec3(0)) { return Keyframe{t, position, euler, vec3(1)}; }

// Starts slowly and speeds up like a falling body: half the time covers a quarter of the way.
float EaseIn(float t) { return t * t; }
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// The hips' offset when the body turns about its feet by `degrees` (negative: backwards).
vec3 AboutTheFeet(float hipHeight, float degrees) {
  // The hips start at height h above the feet and swing to (0, h cos a, h sin a); the result is
  // the difference. For h = 1 and -84 degrees that is about (0, -0.90, -0.99).
  const float a = glm::radians(degrees);
  return {0, hipHeight * (std::cos(a) - 1), hipHeight * std::sin(a)};
}

// Offsets that bring a limb from its rest pitch to an absolute pitch.
float From(const vec3& rest, float pitch) { return pitch - rest.x; }

}  // namespace

HumanoidClips::Clip HumanoidClips::Run(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("run", st.runCycle, true);
  const float s = st.scale;
  // One swing drives the body: its sine is worked out once a sample.
  clip->AddCurves({"legL", "legR", "armL", "armR", "hips", "torso", "head"}, [st, s](float t, std::span<PartPose> p) {
    // p follows the order of the names above, so the two must change together. Each arm swings
    // against the leg on its own side.
    const float swing = std::sin(kTau * t);
    p[0] = Turned({-st.stride * swing, 0, 0});
    p[1] = Turned({st.stride * swing, 0, 0});
    p[2] = Turned({st.armSwing * swing, 0, 0});
    p[3] = Turned({-st.armSwing * swing, 0, 0});
    // abs makes the hips dip twice a cycle, deepest at the two widest strides. bob is given for a
    // body of scale 1, hence the factor s.
    p[4] = Turned({0, st.twist * 0.5f * swing, 0}, {0, -st.bob * s * std::abs(swing), 0});
    p[5] = Turned({st.lean, -st.twist * swing, 0});
    // Half a wave per pass: the tilt peaks at t = 0.5 and is back to 0 at 1, so the loop still
    // joins.
    p[6] = Turned({-st.lean * 0.5f, 0, st.headWobble * std::sin(kTau * t * 0.5f)});
  });
  return clip;
}

// Run returns a fresh clip, so the events added here do not reach the ordinary enemies.
HumanoidClips::Clip HumanoidClips::BossWalk(const MotionStyle& st) {
  auto clip = Run(st);
  // Each foot is planted at its widest swing forward, where the body is lowest: the left foot
  // at a quarter of the cycle, the right at three quarters.
  const float foot = st.footOffset * st.scale;
  clip->AddEvent(0.25f, "BossWalkEvent", -foot);
  clip->AddEvent(0.75f, "BossWalkEvent", foot);
  return clip;
}

// An overhead blow: the right arm goes up to -165, comes down through -88 as the event fires and
// follows on to -50. The first and last keys are the rest pose, so the looping clip lands one hit
// in each pass.
HumanoidClips::Clip HumanoidClips::Attack0(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("attack-0", st.attackLength, true);
  // From makes the blow reach the same pitch whatever the arm's rest: with a rest of -40, reaching
  // -165 takes an offset of -125.
  const vec3 r = st.armRRest;
  clip->AddKeys("armR",
                {Key(0, {0, 0, 0}), Key(0.35f, {From(r, -165), 0, 8}), Key(0.5f, {From(r, -88), 0, 0}),
                 Key(0.62f, {From(r, -50), 0, -4}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("armL", {Key(0, {0, 0, 0}), Key(0.4f, {-20, 0, -10}), Key(0.6f, {10, 0, -6}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("torso", {Key(0, {0, 0, 0}), Key(0.35f, {-10, -12, 0}), Key(0.5f, {18, 10, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("head", {Key(0, {0, 0, 0}), Key(0.35f, {8, 8, 0}), Key(0.5f, {-10, -6, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("legL", {Key(0, {0, 0, 0}), Key(0.45f, {-22, 0, 0}), Key(1, {0, 0, 0})}, Interpolation::Smooth);
  clip->AddKeys("legR", {Key(0, {0, 0, 0}), Key(0.45f, {14, 0, 0}), Key(1, {0, 0, 0})}, Interpolation::Smooth);
  clip->AddEvent(0.5f, "AttackEvent");
  return clip;
}

// A left-handed thrust with the torso turning behind it, quicker than Attack0: an attackLength of
// 1.5 s becomes 1.275 s, with the hit at about 0.64 s.
HumanoidClips::Clip HumanoidClips::Attack1(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("attack-1", st.attackLength * 0.85f, true);
  const vec3 l = st.armLRest;
  clip->AddKeys("armL",
                {Key(0, {0, 0, 0}), Key(0.3f, {From(l, 30), 0, -10}), Key(0.5f, {From(l, -92), 0, 6}),
                 Key(0.66f, {From(l, -80), 0, 4}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("armR", {Key(0, {0, 0, 0}), Key(0.3f, {-25, 0, 0}), Key(0.5f, {15, 0, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("torso", {Key(0, {0, 0, 0}), Key(0.3f, {-4, 22, 0}), Key(0.5f, {14, -18, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("legL", {Key(0, {0, 0, 0}), Key(0.45f, {-24, 0, 0}), Key(1, {0, 0, 0})}, Interpolation::Smooth);
  clip->AddKeys("legR", {Key(0, {0, 0, 0}), Key(0.45f, {16, 0, 0}), Key(1, {0, 0, 0})}, Interpolation::Smooth);
  clip->AddEvent(0.5f, "AttackEvent");
  return clip;
}

HumanoidClips::Clip HumanoidClips::Leap(const MotionStyle& st) {
  // As long as the game's jump over the obstacle (0.8 s), so the landing meets the ground.
  auto clip = std::make_shared<AnimationClip>("leap", 0.8f, false);
  const vec3 l = st.armLRest, r = st.armRRest;
  const float s = st.scale;
  // Several limbs end short of the rest pose: a leap does not loop, and the blend into the next
  // state picks them up from there.
  clip->AddKeys("legL", {Key(0, {0, 0, 0}), Key(0.2f, {-70, 0, 0}), Key(0.7f, {-40, 0, 0}), Key(1, {-10, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("legR", {Key(0, {0, 0, 0}), Key(0.2f, {-20, 0, 0}), Key(0.7f, {10, 0, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("armL", {Key(0, {0, 0, 0}), Key(0.2f, {From(l, -150), 0, -15}), Key(1, {From(l, -40), 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("armR", {Key(0, {0, 0, 0}), Key(0.2f, {From(r, -150), 0, 15}), Key(1, {From(r, -40), 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("torso", {Key(0, {0, 0, 0}), Key(0.2f, {20, 0, 0}), Key(1, {6, 0, 0})}, Interpolation::Smooth);
  // The hips begin low for the push-off, rise in the air and end low again to take the landing.
  clip->AddKeys("hips", {Key(0, {0, 0, 0}, {0, -0.1f * s, 0}), Key(0.2f, {0, 0, 0}, {0, 0.05f * s, 0}),
                         Key(1, {0, 0, 0}, {0, -0.06f * s, 0})},
                Interpolation::Smooth);
  clip->AddEvent(1.0f, "JumpEndEvent");
  return clip;
}

HumanoidClips::Clip HumanoidClips::Fall(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("fall", 0.45f, true);
  const vec3 l = st.armLRest, r = st.armRRest;
  clip->AddCurve("armL", [l](float t) { return Turned({From(l, -160) + 25 * std::sin(kTau * t), 0, -20}); });
  clip->AddCurve("armR", [r](float t) { return Turned({From(r, -160) - 25 * std::sin(kTau * t), 0, 20}); });
  clip->AddCurve("legL", [](float t) { return Turned({-30 * std::sin(kTau * t) - 15, 0, -8}); });
  clip->AddCurve("legR", [](float t) { return Turned({30 * std::sin(kTau * t) - 15, 0, 8}); });
  // A single key is a pose held for the whole clip.
  clip->AddKeys("torso", {Key(0, {-12, 0, 0})});
  clip->AddKeys("head", {Key(0, {-25, 0, 0})});
  return clip;
}

HumanoidClips::Clip HumanoidClips::Die(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("die", 0.7f, false);
  const float h = st.hipHeight * st.scale, lift = 0.12f * st.scale;
  const vec3 l = st.armLRest, r = st.armRRest;
  clip->AddCurve("hips", [h, lift](float t) {
    // The body is down at t = 0.6, which is 0.42 s, and the min holds it there. At t = 0.3 k is
    // 0.25 and it has tipped 21 degrees.
    const float k = EaseIn(std::min(t / 0.6f, 1.0f));
    const float angle = -84 * k;
    // The turn alone would pivot about the hips; AboutTheFeet moves them so that the feet stay
    // put. The lift grows with the fall and raises the lying body a little.
    return Turned({angle, 0, 0}, AboutTheFeet(h, angle) + vec3(0, lift * k, 0));
  });
  clip->AddKeys("armL", {Key(0, {0, 0, 0}), Key(0.6f, {From(l, -150), 0, -35}), Key(1, {From(l, -160), 0, -40})},
                Interpolation::Smooth);
  clip->AddKeys("armR", {Key(0, {0, 0, 0}), Key(0.6f, {From(r, -150), 0, 35}), Key(1, {From(r, -160), 0, 40})},
                Interpolation::Smooth);
  clip->AddKeys("legL", {Key(0, {0, 0, 0}), Key(0.6f, {-20, 0, -10})}, Interpolation::Smooth);
  clip->AddKeys("legR", {Key(0, {0, 0, 0}), Key(0.6f, {-8, 0, 12})}, Interpolation::Smooth);
  clip->AddKeys("head", {Key(0, {0, 0, 0}), Key(0.7f, {-20, 0, 25})}, Interpolation::Smooth);
  // The enemy leaves for its pool 0.9 s after this moment (a short pause, then it shrinks).
  clip->AddEvent(0.0f, "DeathEvent");
  return clip;
}

HumanoidClips::Clip HumanoidClips::GiantDie(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("die", 1.6f, false);
  const float h = st.hipHeight * st.scale, lift = 0.2f * st.scale;
  constexpr float kImpact = 0.55f;
  // Three pieces that must meet: -10 degrees at t = 0.15 and 82 at the impact, 92 being the span
  // between them. Change one and its neighbour has to follow, or the body jumps.
  clip->AddCurve("hips", [h, lift](float t) {
    // Sways back, then topples forward and lands at the impact with a small bounce.
    float angle;
    if (t < 0.15f) {
      angle = -10 * EaseOut(t / 0.15f);
    } else if (t < kImpact) {
      angle = -10 + 92 * EaseIn((t - 0.15f) / (kImpact - 0.15f));
    } else {
      const float u = (t - kImpact) / (1 - kImpact);
      // The min confines the bounce to the first third of what is left: at u = 1/6 the angle eases
      // back by 5 degrees, to 77, and from u = 1/3 on it stays at 82.
      angle = 82 - 6 * std::sin(glm::pi<float>() * std::min(u * 3, 1.0f)) * (1 - u);
    }
    // While the giant sways back the angle is negative, and the clamp keeps the lift at 0 instead
    // of lowering the body.
    const float k = std::clamp(angle / 82, 0.0f, 1.0f);
    return Turned({angle, 0, 0}, AboutTheFeet(h, angle) + vec3(0, lift * k, 0));
  });
  clip->AddKeys("armL", {Key(0, {0, 0, 0}), Key(0.15f, {20, 0, -30}), Key(kImpact, {-150, 0, -30}), Key(1, {-160, 0, -40})},
                Interpolation::Smooth);
  clip->AddKeys("armR", {Key(0, {0, 0, 0}), Key(0.15f, {20, 0, 30}), Key(kImpact, {-150, 0, 30}), Key(1, {-160, 0, 40})},
                Interpolation::Smooth);
  clip->AddKeys("head", {Key(0, {0, 0, 0}), Key(0.15f, {-25, 0, 0}), Key(kImpact, {-30, 0, 20}), Key(1, {-20, 0, 30})},
                Interpolation::Smooth);
  clip->AddKeys("legL", {Key(0, {0, 0, 0}), Key(kImpact, {20, 0, -6})}, Interpolation::Smooth);
  clip->AddKeys("legR", {Key(0, {0, 0, 0}), Key(kImpact, {8, 0, 6})}, Interpolation::Smooth);
  // In a clip of 1.6 s the impact comes at 0.88 s and DeathEvent at 1.28 s, so the giant is down
  // before its death is announced; Die announces it at the start.
  clip->AddEvent(kImpact, "GiantDeathEvent");
  clip->AddEvent(0.8f, "DeathEvent");
  return clip;
}

// The tracks open the pose by 0.2, keep it open to 0.8 and are back at rest at 1, ready for the
// run that follows.
HumanoidClips::Clip HumanoidClips::Roar(const MotionStyle& st, bool withShout) {
  auto clip = std::make_shared<AnimationClip>("roar", st.roarLength, false);
  const vec3 l = st.armLRest, r = st.armRRest;
  const float s = st.scale;
  clip->AddKeys("armL", {Key(0, {0, 0, 0}), Key(0.2f, {From(l, -30), 0, -95}), Key(0.8f, {From(l, -40), 0, -105}),
                         Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("armR", {Key(0, {0, 0, 0}), Key(0.2f, {From(r, -30), 0, 95}), Key(0.8f, {From(r, -40), 0, 105}),
                         Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("torso", {Key(0, {0, 0, 0}), Key(0.2f, {-14, 0, 0}), Key(0.8f, {-10, 0, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddCurve("head", [](float t) {
    // A ramp for both head motions: up over the first fifth, level, then down over the last. It
    // fades the six quick shakes in and out.
    const float up = t < 0.2f ? t / 0.2f : (t > 0.8f ? (1 - t) / 0.2f : 1);
    return Turned({-24 * up, 6 * std::sin(kTau * t * 6) * up, 0});
  });
  clip->AddKeys("hips", {Key(0, {0, 0, 0}), Key(0.2f, {0, 0, 0}, {0, -0.06f * s, 0}), Key(0.8f, {0, 0, 0}, {0, -0.06f * s, 0}),
                         Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("legL", {Key(0, {0, 0, 0}), Key(0.2f, {-10, 0, -12}), Key(0.8f, {-10, 0, -12}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("legR", {Key(0, {0, 0, 0}), Key(0.2f, {6, 0, 12}), Key(0.8f, {6, 0, 12}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  // Fires as the pose is fully open: 0.44 s into a roar of 2.2 s.
  if (withShout) clip->AddEvent(0.2f, "RoarEvent");
  clip->AddEvent(1.0f, "RoarEndEvent");
  return clip;
}

HumanoidClips::Clip HumanoidClips::Idle(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("idle", 2.0f, true);
  const float s = st.scale;
  clip->AddCurve("torso", [](float t) {
    // One wave drives both lean and stretch, so the chest is tallest, by 1.5 %, when it leans
    // furthest.
    const float b = std::sin(kTau * t);
    return PartPose{vec3(0), engine::EulerToQuat({2 * b, 0, 0}), vec3(1, 1 + 0.015f * b, 1)};
  });
  clip->AddCurve("hips", [s](float t) { return Turned({0, 0, 0}, {0, 0.01f * s * std::sin(kTau * t), 0}); });
  clip->AddCurve("armL", [](float t) { return Turned({4 * std::sin(kTau * t), 0, -6}); });
  clip->AddCurve("armR", [](float t) { return Turned({-4 * std::sin(kTau * t), 0, 6}); });
  clip->AddCurve("head", [](float t) { return Turned({0, 10 * std::sin(kTau * t * 0.5f), 0}); });
  return clip;
}

// Calmer than Idle and without arm tracks, so the arms stay at the rest pose from which GuardShoot
// starts.
HumanoidClips::Clip HumanoidClips::GuardIdle(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("idle", 2.4f, true);
  const float s = st.scale;
  clip->AddCurve("torso", [](float t) {
    const float b = std::sin(kTau * t);
    return PartPose{vec3(0), engine::EulerToQuat({1.5f * b, 0, 0}), vec3(1, 1 + 0.012f * b, 1)};
  });
  clip->AddCurve("hips", [s](float t) { return Turned({0, 0, 0}, {0, 0.008f * s * std::sin(kTau * t), 0}); });
  clip->AddCurve("head", [](float t) { return Turned({0, 4 * std::sin(kTau * t * 0.5f), 0}); });
  return clip;
}

HumanoidClips::Clip HumanoidClips::GuardShoot(const MotionStyle& st) {
  auto clip = std::make_shared<AnimationClip>("shoot", 0.35f, false);
  (void)st;
  constexpr float kFire = 0.15f;
  // Perfectly still up to the shot, so the bullet leaves the barrel where the guard aims.
  clip->AddKeys("armR", {Key(0, {0, 0, 0}), Key(kFire, {0, 0, 0}), Key(0.4f, {-12, 0, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  // Two equal keys hold the part still until kFire, about 0.05 s in; the recoil then peaks at 0.4
  // and dies away by 1.
  clip->AddKeys("armL", {Key(0, {0, 0, 0}), Key(kFire, {0, 0, 0}), Key(0.4f, {-10, 0, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddKeys("torso", {Key(0, {0, 0, 0}), Key(kFire, {0, 0, 0}), Key(0.4f, {-6, 0, 0}), Key(1, {0, 0, 0})},
                Interpolation::Smooth);
  clip->AddEvent(kFire, "ShootEvent");
  return clip;
}

HumanoidClips::Clip HumanoidClips::GuardDie(const MotionStyle& st) {
  auto clip = Die(st);
  auto guard = std::make_shared<AnimationClip>("die", 1.0f, false);
  // The same fall without the enemy's pool event.
  for (std::size_t i = 0; i < clip->TrackCount(); ++i) {
    const std::string part = clip->TrackPart(i);
    // The lambda holds the shared_ptr by value, so the source clip lives as long as the curve. t
    // is passed on as a fraction, so the 0.7 s fall is stretched over 1 s and the body is down at
    // 0.6 s.
    guard->AddCurve(part, [clip, i](float t) { return clip->Sample(i, t); });
  }
  return guard;
}

}  // namespace art
