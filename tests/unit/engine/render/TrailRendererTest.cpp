/*
 * Moves an object at a steady pace and checks which points its trail leaves, how they age and how
 * width and colour fade along it. The expected counts come from the step of 0.06 a frame, the
 * minimum distance of 0.1 and the trail time of 0.5 s, so they change together.
 */
#include "ParticleFixture.h"

using namespace particletest;
using engine::TrailRenderer;

namespace {

// A trail on an object that moves 0.06 along x every frame: a point every second frame.
struct MovingTrail : ParticleWorld {
  TrailRenderer* trail;
  MovingTrail() {
    trail = Make("bullet")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
  }
  void Move(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The step comes before the frame, so the trail sees the new position in that same frame.
      trail->GetTransform().Translate({0.06f, 0, 0});
      Frames(1);
    }
  }
};

}  // namespace

TEST(Trails, PointsAreSpacedByTheMinimumDistanceAndDroppedWhenOld) {
  MovingTrail w;
  w.Move(20);
  const auto& early = w.trail->Points();
  // Points fall in frames 1, 3, 5 and so on up to 19.
  ASSERT_EQ(early.size(), 10u) << "a point every second frame";
  for (std::size_t i = 1; i < early.size(); ++i) {
    EXPECT_NEAR(early[i].position.x - early[i - 1].position.x, 0.12f, 1e-4f);
    EXPECT_LT(early[i].age, early[i - 1].age) << "oldest first";
  }
  w.Move(120);
  const auto& late = w.trail->Points();
  EXPECT_EQ(late.size(), 15u) << "half a second of points at 30 a second";
  EXPECT_LT(late.front().age, 0.5f);
  EXPECT_GT(late.front().position.x, w.trail->GetTransform().Position().x - 1.9f);
}

TEST(Trails, NotEmittingLetsTheTrailAgeOutAndClearEmptiesIt) {
  MovingTrail w;
  w.Move(20);
  w.trail->emitting = false;
  // The oldest point is 29 frames old here, 0.483 s, so none has expired yet.
  w.Move(10);
  EXPECT_EQ(w.trail->Points().size(), 10u) << "no new points while not emitting";
  w.Move(30);
  EXPECT_TRUE(w.trail->Points().empty());
  w.trail->emitting = true;
  w.Move(10);
  EXPECT_FALSE(w.trail->Points().empty());
  w.trail->Clear();
  EXPECT_TRUE(w.trail->Points().empty());
}

TEST(Trails, ReenabledTrailStartsAfreshWhereTheObjectIs) {
  MovingTrail w;
  w.Move(10);
  w.trail->SetEnabled(false);
  w.trail->GetTransform().SetPosition({50, 0, 0});
  w.trail->SetEnabled(true);
  w.Frames(1);
  // A single point means no streak is drawn from the old place to the new one.
  ASSERT_EQ(w.trail->Points().size(), 1u);
  EXPECT_EQ(w.trail->Points()[0].position, glm::vec3(50, 0, 0));
}

TEST(Trails, WidthAndColourRunFromHeadToTail) {
  MovingTrail w;
  w.trail->startWidth = 1;
  w.trail->endWidth = 0.2f;
  w.trail->startColor = {1, 1, 1, 1};
  w.trail->endColor = {1, 0, 0, 0};
  EXPECT_FLOAT_EQ(w.trail->WidthAt(0), 1);
  // The argument is an age in seconds: 0.25 of 0.5 s is halfway, so 1 and 0.2 give 0.6. Ages past
  // the end keep the end width.
  EXPECT_FLOAT_EQ(w.trail->WidthAt(0.25f), 0.6f);
  EXPECT_FLOAT_EQ(w.trail->WidthAt(2), 0.2f);
  EXPECT_EQ(w.trail->ColorAt(0.25f), glm::vec4(1, 0.5f, 0.5f, 0.5f));
}

TEST(Trails, TimeScaleZeroFreezesTheAges) {
  MovingTrail w;
  w.Move(10);
  const float age = w.trail->Points().front().age;
  engine::Time::SetTimeScale(0);
  w.Move(10);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(w.trail->Points().front().age, age);
  EXPECT_EQ(w.trail->Points().size(), 5u) << "a paused trail leaves no points";
}
