// The crowd's sampler against the navigation library's: the same candidates scored, the same
// scores and the same velocity, to the bit, for loose and packed neighbours, walls far, near and
// touching, agents on the same spot, and every pattern size with an odd number of divisions.
#include <DetourObstacleAvoidance.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/navigation/AvoidanceSampler.h"

using engine::AvoidanceSampler;
using engine::AvoidanceWeights;

namespace {

struct FreeQuery {
  void operator()(dtObstacleAvoidanceQuery* query) const { dtFreeObstacleAvoidanceQuery(query); }
  void operator()(dtObstacleAvoidanceDebugData* data) const { dtFreeObstacleAvoidanceDebugData(data); }
};

// A score of no number (others on the agent's spot) stays one whichever sign the processor gives
// it, and compares as one: any two such are the same.
std::uint32_t Bits(float f) { return std::isnan(f) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(f); }

struct Case {
  const char* name;
  float spread;     // how far round the agent the others stand
  float wallSpread;
  bool sameSpot;    // some stand exactly where the agent does
};

class Scene {
 public:
  Scene(std::mt19937& random, const Case& c) : _random(random), _case(c) {}

  glm::vec3 Point(float spread) { return {Uniform(-spread, spread), Uniform(-0.2f, 0.2f), Uniform(-spread, spread)}; }
  glm::vec3 Velocity(float most) {
    if (Uniform(0, 1) < 0.1f) return glm::vec3(0);
    return {Uniform(-most, most), 0, Uniform(-most, most)};
  }
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(_random); }
  int Count(int most) { return std::uniform_int_distribution<int>(0, most)(_random); }

 private:
  std::mt19937& _random;
  const Case& _case;
};

AvoidanceWeights Weights(std::mt19937& random) {
  AvoidanceWeights w;
  w.divisions = 1 + 2 * std::uniform_int_distribution<int>(0, 7)(random);
  w.rings = std::uniform_int_distribution<int>(1, AvoidanceSampler::kMaxRings)(random);
  w.depth = std::uniform_int_distribution<int>(1, 3)(random);
  if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
    w.divisions = 5;
    w.rings = 2;
    w.depth = 1;
  }
  return w;
}

dtObstacleAvoidanceParams LibraryParams(const AvoidanceWeights& w) {
  dtObstacleAvoidanceParams p{};
  p.velBias = w.velocityBias;
  p.weightDesVel = w.wish;
  p.weightCurVel = w.current;
  p.weightSide = w.side;
  p.weightToi = w.impact;
  p.horizTime = w.horizon;
  p.gridSize = 33;
  p.adaptiveDivs = static_cast<unsigned char>(w.divisions);
  p.adaptiveRings = static_cast<unsigned char>(w.rings);
  p.adaptiveDepth = static_cast<unsigned char>(w.depth);
  return p;
}

TEST(AvoidanceSamplerTest, PicksTheLibrarysVelocityToTheBit) {
  const Case cases[] = {
      {"loose", 4, 4, false},
      {"packed", 1.2f, 1.5f, false},
      {"on top of each other", 0.6f, 0.8f, true},
  };
  std::unique_ptr<dtObstacleAvoidanceQuery, FreeQuery> library(dtAllocObstacleAvoidanceQuery());
  ASSERT_TRUE(library->init(AvoidanceSampler::kMaxCircles, AvoidanceSampler::kMaxSegments));
  std::unique_ptr<dtObstacleAvoidanceDebugData, FreeQuery> scores(dtAllocObstacleAvoidanceDebugData());
  ASSERT_TRUE(scores->init(1024));
  AvoidanceSampler sampler;
  std::vector<engine::ScoredCandidate> scored;
  std::mt19937 random(23);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene(random, c);
    int moved = 0, turned = 0;
    for (int n = 0; n < 4000; ++n) {
      const AvoidanceWeights weights = Weights(random);
      const dtObstacleAvoidanceParams params = LibraryParams(weights);
      const glm::vec3 position = scene.Point(20);
      const float radius = scene.Uniform(0.3f, 0.6f), most = scene.Uniform(0.5f, 4);
      const glm::vec3 velocity = scene.Velocity(most), wish = scene.Velocity(most);
      library->reset();
      sampler.Reset();
      for (int i = scene.Count(AvoidanceSampler::kMaxCircles); i > 0; --i) {
        const glm::vec3 at = c.sameSpot && scene.Uniform(0, 1) < 0.3f ? position : position + scene.Point(c.spread);
        const float r = scene.Uniform(0.3f, 0.6f);
        const glm::vec3 v = scene.Velocity(most), w = scene.Velocity(most);
        library->addCircle(&at.x, r, &v.x, &w.x);
        sampler.AddCircle(at, r, v, w);
      }
      for (int i = scene.Count(AvoidanceSampler::kMaxSegments); i > 0; --i) {
        // Some walls pass right by the agent.
        const glm::vec3 p = position + scene.Point(c.wallSpread);
        const glm::vec3 q = scene.Uniform(0, 1) < 0.2f ? 2.0f * position - p + glm::vec3(0.004f, 0, 0)
                                                       : position + scene.Point(c.wallSpread);
        library->addSegment(&p.x, &q.x);
        sampler.AddSegment(&p.x, &q.x);
      }
      glm::vec3 expected(0);
      library->sampleVelocityAdaptive(&position.x, radius, most, &velocity.x, &wish.x, &expected.x, &params,
                                      scores.get());
      scored.clear();
      const glm::vec3 picked = sampler.Sample(position, radius, most, velocity, wish, weights, &scored);
      SCOPED_TRACE(testing::Message() << "case " << n);
      ASSERT_EQ(scores->getSampleCount(), static_cast<int>(scored.size()));
      for (std::size_t i = 0; i < scored.size(); ++i) {
        const float* v = scores->getSampleVelocity(static_cast<int>(i));
        ASSERT_EQ(Bits(scores->getSamplePenalty(static_cast<int>(i))), Bits(scored[i].penalty)) << "candidate " << i;
        for (int k = 0; k < 3; ++k) ASSERT_EQ(Bits(v[k]), Bits(scored[i].velocity[k])) << "candidate " << i;
      }
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(Bits(expected[k]), Bits(picked[k])) << "component " << k << ": " << expected[k] << " against " << picked[k];
      moved += expected != glm::vec3(0);
      turned += expected != wish * weights.velocityBias;
    }
    // The cases do make the avoidance choose: neither all at rest nor all the plain wish.
    EXPECT_GT(moved, 1000);
    EXPECT_GT(turned, 1000);
  }
}

}  // namespace
