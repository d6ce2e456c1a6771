#pragma once
// AvoidanceSampler (internal to engine/navigation): picks an agent's velocity among a pattern of
// candidates round its wish, each scored by how far it strays from the wish and from the
// current velocity, which side of the others it passes and how soon it would hit one of them
// or a wall. Four candidates are scored at once over every circle and wall; the scores are then
// read in the pattern's order, with a candidate dropped where its hit comes sooner than the best
// score so far allows, so the choice is the one of scoring them one by one with that early out.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct AvoidanceWeights {
  float velocityBias = 0.5f;  // of the wish the pattern is centred on
  float wish = 2.0f;          // straying from the wish
  float current = 0.75f;      // straying from the current velocity
  float side = 0.75f;         // passing others on their wrong side
  float impact = 2.5f;        // the time to the nearest hit
  float horizon = 2.5f;       // seconds ahead a hit counts
  int divisions = 5;          // candidates a ring
  int rings = 2;
  int depth = 1;  // rounds, each round a pattern half the size round the last best
};

// A candidate scored in full (not dropped early), for a look at the sampling.
struct ScoredCandidate {
  glm::vec3 velocity;
  float penalty;
};

class AvoidanceSampler {
 public:
  static constexpr int kMaxCircles = 6;
  static constexpr int kMaxSegments = 8;  // as many walls as a local boundary holds
  static constexpr int kMaxDivisions = 32;
  static constexpr int kMaxRings = 4;

  void Reset() { _circleCount = _segmentCount = 0; }
  // Another agent at `position` moving at `velocity` and wishing `wish`; past the most, ignored.
  void AddCircle(glm::vec3 position, float radius, glm::vec3 velocity, glm::vec3 wish);
  void AddSegment(const float* p, const float* q);
  int CircleCount() const { return _circleCount; }
  int SegmentCount() const { return _segmentCount; }

  // The velocity for an agent at `position` of `radius` that may go `most` fast; `scored`, if
  // given, gets the candidates scored in full, round by round.
  glm::vec3 Sample(glm::vec3 position, float radius, float most, glm::vec3 velocity, glm::vec3 wish,
                   const AvoidanceWeights& weights, std::vector<ScoredCandidate>* scored = nullptr);

 private:
  static constexpr int kMaxPattern = kMaxDivisions * kMaxRings + 1;
  static constexpr int kLanes = 4;
  static constexpr int kPadded = (kMaxPattern + kLanes - 1) / kLanes * kLanes;

  static constexpr int kCircleLanes = (kMaxCircles + kLanes - 1) / kLanes * kLanes;

  // The others as added, each value of all side by side.
  struct Circles {
    alignas(16) float x[kCircleLanes], y[kCircleLanes], z[kCircleLanes];
    alignas(16) float velocityX[kCircleLanes], velocityZ[kCircleLanes];
    alignas(16) float wishX[kCircleLanes], wishZ[kCircleLanes];
    alignas(16) float radius[kCircleLanes];
  };
  struct Segment {
    glm::vec3 p, q;
  };
  // What every candidate meets, worked out once a sample: per circle and per wall, side by side.
  struct Obstacles {
    alignas(16) float offsetX[kCircleLanes], offsetZ[kCircleLanes];  // from the agent
    alignas(16) float clearance[kCircleLanes];  // the offset's square less the square of the radii's sum
    alignas(16) float awayX[kCircleLanes], awayZ[kCircleLanes];  // towards it, of unit length
    alignas(16) float sideX[kCircleLanes], sideZ[kCircleLanes];  // the side to pass it on
    float alongX[kMaxSegments], alongZ[kMaxSegments];  // the wall's direction
    float fromX[kMaxSegments], fromZ[kMaxSegments];    // from its start to the agent
    float cross[kMaxSegments];
    bool touch[kMaxSegments];  // the agent stands on it
  };
  // The candidates of a round and their scores.
  struct Candidates {
    alignas(16) float x[kPadded], z[kPadded];
    alignas(16) float wishPenalty[kPadded], currentPenalty[kPadded], impact[kPadded], penalty[kPadded];
  };

  int Pattern(glm::vec3 wish, const AvoidanceWeights& weights, float* pattern);
  void Prepare(glm::vec3 position, float radius, glm::vec3 wish, Obstacles& obstacles) const;
  void Score(const Obstacles& obstacles, glm::vec3 velocity, glm::vec3 wish, int count, Candidates& c) const;

  Circles _circles{};
  Segment _segments[kMaxSegments];
  int _circleCount = 0;
  int _segmentCount = 0;
  float _inverseMost = 0;
  float _inverseHorizon = 0;
  AvoidanceWeights _weights;
  // The turns of a pattern of `_turnsFor` divisions: a division's and half a division's.
  int _turnsFor = 0;
  float _cosStep = 0, _sinStep = 0, _cosHalf = 0, _sinHalf = 0;
};

}  // namespace engine
