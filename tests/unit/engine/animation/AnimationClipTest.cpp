/*
 * Checks animation clips on their own, with no scene or animator: a clip is filled with keyframes,
 * curves and events, then sampled or read back and compared with numbers worked out by hand.
 * Tracks are addressed by the index they got when added, and a sampled pose is an offset that
 * starts from rest. Refused or corrected input shows up as log warnings, so the tests that count
 * them clear the log first.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "AnimationFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"

using namespace animtest;
using engine::AnimationClip;
using engine::Interpolation;
using engine::Keyframe;
using engine::PartPose;

namespace {

// Lets poses be compared in degrees, the unit the keys' euler angles are written in, while the
// clip hands back a quaternion.
float PitchDegrees(const PartPose& p) { return engine::QuatToEuler(p.rotation).x; }

}  // namespace

TEST(AnimationClip, KeyframesInterpolateByTheirMode) {
  engine::Log::SetEcho(false);
  struct Case {
    Interpolation mode;
    float t;
    float y;  // expected position offset
  };
  // Each key pair spans half the clip, so t = 0.125 is a quarter of the way to the peak: 3 *
  // 0.0625 - 2 * 0.015625 = 0.15625, times the height 2. Step is tried on both sides of 0.5 to
  // show that the new value starts exactly on its key.
  const Case cases[] = {
      {Interpolation::Linear, 0.0f, 0.0f},  {Interpolation::Linear, 0.25f, 1.0f}, {Interpolation::Linear, 0.5f, 2.0f},
      {Interpolation::Linear, 0.75f, 1.0f}, {Interpolation::Step, 0.49f, 0.0f},   {Interpolation::Step, 0.5f, 2.0f},
      {Interpolation::Smooth, 0.125f, 2.0f * 0.15625f},  // smoothstep(0.25) = 0.15625
      {Interpolation::Smooth, 0.25f, 1.0f}, {Interpolation::Linear, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    AnimationClip clip("wave", 1.0f);
    clip.AddKeys("arm", {{.time = 0}, {.time = 0.5f, .position = {0, 2, 0}}, {.time = 1}}, c.mode);
    EXPECT_NEAR(clip.Sample(0, c.t).position.y, c.y, 1e-5f) << "mode " << int(c.mode) << " at t=" << c.t;
  }
}

TEST(AnimationClip, KeysAreSortedAndHoldBeyondTheEnds) {
  AnimationClip clip("swing", 1.0f);
  // The later key is given first. Once sorted, t = 0.5 lies midway between 0.2 and 0.8, which
  // gives 20 degrees and, from the default scale of 1, a scale of 1.5.
  clip.AddKeys("arm", {{.time = 0.8f, .euler = {40, 0, 0}, .scale = {2, 2, 2}}, {.time = 0.2f, .euler = {0, 0, 0}}});
  EXPECT_NEAR(PitchDegrees(clip.Sample(0, 0.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(PitchDegrees(clip.Sample(0, 0.5f)), 20.0f, 1e-3f);
  EXPECT_NEAR(PitchDegrees(clip.Sample(0, 1.0f)), 40.0f, 1e-3f);
  EXPECT_NEAR(clip.Sample(0, 0.5f).scale.x, 1.5f, 1e-5f);
}

TEST(AnimationClip, CurvesAreCalledWithNormalisedTime) {
  AnimationClip clip("bob", 2.0f, true);
  // The length of 2 s tells the time bases apart: the sine peaks at t = 0.25, while the same
  // moment in seconds, 0.5, would give about 0.
  clip.AddCurve("body", [](float t) { return PartPose{.position = {0, std::sin(t * 6.2831853f), 0}}; });
  ASSERT_EQ(clip.TrackCount(), 1u);
  EXPECT_EQ(clip.TrackPart(0), "body");
  EXPECT_NEAR(clip.Sample(0, 0.25f).position.y, 1.0f, 1e-5f);
}

TEST(AnimationClip, EventsAreKeptInTimeOrderAndAdditionOrderAtOneMoment) {
  AnimationClip clip("attack", 1.0f);
  clip.AddEvent(0.6f, "B").AddEvent(0.2f, "A").AddEvent(0.6f, "C", 1.5f);
  ASSERT_EQ(clip.Events().size(), 3u);
  EXPECT_EQ(clip.Events()[0].method, "A");
  EXPECT_EQ(clip.Events()[1].method, "B");
  EXPECT_EQ(clip.Events()[2].method, "C");
  EXPECT_FALSE(clip.Events()[1].parameter.has_value());
  EXPECT_EQ(clip.Events()[2].parameter, 1.5f);
}

TEST(AnimationClip, BadInputIsReportedAndMadeSafe) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  AnimationClip zero("broken", 0.0f, true);
  EXPECT_FALSE(zero.HasDuration());
  EXPECT_FALSE(zero.Loops()) << "a clip of no length cannot loop";
  // NaN fails every ordered comparison, so a plain test for zero or less would let it through.
  AnimationClip nan("nan", std::nanf(""));
  EXPECT_FALSE(nan.HasDuration());
  EXPECT_EQ(Warnings("is not a positive number"), 2u);

  AnimationClip clip("walk", 1.0f);
  clip.AddKeys("leg", {});
  EXPECT_EQ(clip.TrackCount(), 0u);
  EXPECT_EQ(Warnings("part \"leg\" has no keyframes"), 1u);

  // Times are clamped, 1.5 to 1 and -1 to 0, whereas the nameless event is dropped, so two of the
  // three remain.
  clip.AddEvent(1.5f, "Late").AddEvent(-1.0f, "Early").AddEvent(0.5f, "");
  ASSERT_EQ(clip.Events().size(), 2u);
  EXPECT_EQ(clip.Events()[0].time, 0.0f);
  EXPECT_EQ(clip.Events()[1].time, 1.0f);
  EXPECT_EQ(Warnings("outside 0..1"), 2u);
  EXPECT_EQ(Warnings("without a method name"), 1u);

  // The second set of keys for a part takes over its track, so x is 1 and the count stays at one.
  clip.AddKeys("arm", {{.time = 0}}).AddKeys("arm", {{.time = 0, .position = {1, 0, 0}}});
  ASSERT_EQ(clip.TrackCount(), 1u);
  EXPECT_EQ(clip.Sample(0, 0).position.x, 1.0f);
  EXPECT_EQ(Warnings("animated twice"), 1u);
}

TEST(AnimationClip, OneCurveOfSeveralPartsRunsOnceASample) {
  engine::Log::Clear();
  engine::Log::SetEcho(false);
  AnimationClip clip("swing", 1.0f, true);
  int calls = 0;
  clip.AddKeys("tail", {{.time = 0, .position = {0, 9, 0}}});
  clip.AddCurves({"legL", "legR", "head"}, [&calls](float t, std::span<PartPose> p) {
    ++calls;
    p[0].position.y = t;
    p[1].position.y = -t;  // the head is left at rest
  });
  ASSERT_EQ(clip.TrackCount(), 4u);
  EXPECT_EQ(clip.TrackPart(2), "legR");

  std::vector<PartPose> poses(5);
  poses[4].position.x = 7;  // no track of the clip lands here
  // The tracks in order are tail, legL, legR and head. The -1 gives legR no pose to land in, yet
  // the function still writes p[1], so its span must cover parts that are not wanted.
  const int parts[] = {3, 0, -1, 1};  // by track: the pose each lands in
  clip.SampleInto(0.25f, parts, poses);
  EXPECT_EQ(calls, 1) << "one call for both of its sampled parts";
  EXPECT_EQ(poses[3].position.y, 9.0f);
  EXPECT_EQ(poses[0].position.y, 0.25f);
  EXPECT_EQ(poses[1].position, glm::vec3(0)) << "a part the function leaves alone is at rest";
  EXPECT_EQ(poses[4].position.x, 7.0f);
  EXPECT_EQ(clip.Sample(2, 0.5f).position.y, -0.5f) << "one track of it alone";

  clip.AddCurves({}, [](float, std::span<PartPose>) {});
  // A curve for no parts and one for 17 are both refused with a warning, and neither adds a track.
  clip.AddCurves(std::vector<std::string>(17, "x"), [](float, std::span<PartPose>) {});
  EXPECT_EQ(Warnings("those parts stay at rest"), 2u);
  EXPECT_EQ(clip.TrackCount(), 4u);
}
