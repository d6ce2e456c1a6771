#include "engine/navigation/AvoidanceSampler.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Four candidates side by side; every operation rounds each lane as the one-by-one sums would.
using Lanes = float __attribute__((vector_size(16)));
using Mask = int __attribute__((vector_size(16)));

constexpr float kPi = 3.14159265f;
constexpr float kStill = 0.0001f;         // a relative speed squared below which nothing is hit
constexpr float kParallel = 1e-6f;        // a ray this near a wall's direction misses it
constexpr float kTouch = 0.01f;           // an agent this near a wall stands on it
constexpr float kWishSide = 0.01f;        // how far apart two wishes turn the side to pass on
constexpr float kSpeedSlack = 0.001f;     // over the most speed a candidate may have
constexpr float kImpactOffset = 0.1f;     // keeps the impact penalty finite at a hit now

Lanes Load(const float* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

Lanes Splat(float f) { return Lanes{f, f, f, f}; }

Lanes Min(Lanes a, Lanes b) { return a < b ? a : b; }

Lanes Sqrt(Lanes v) {
#if defined(__SSE2__)
  return _mm_sqrt_ps(v);
#else
  for (int i = 0; i < 4; ++i) v[i] = std::sqrt(v[i]);
  return v;
#endif
}

Lanes Abs(Lanes v) { return v < 0 ? -v : v; }

}  // namespace

void AvoidanceSampler::AddCircle(glm::vec3 position, float radius, glm::vec3 velocity, glm::vec3 wish) {
  if (_circleCount >= kMaxCircles) return;
  Circles& c = _circles;
  const int i = _circleCount++;
  c.x[i] = position.x;
  c.y[i] = position.y;
  c.z[i] = position.z;
  c.velocityX[i] = velocity.x;
  c.velocityZ[i] = velocity.z;
  c.wishX[i] = wish.x;
  c.wishZ[i] = wish.z;
  c.radius[i] = radius;
}

void AvoidanceSampler::AddSegment(const float* p, const float* q) {
  if (_segmentCount >= kMaxSegments) return;
  _segments[_segmentCount++] = Segment{{p[0], p[1], p[2]}, {q[0], q[1], q[2]}};
}

// Rings of `divisions` points round the wish's direction, the outer one first, every other ring
// turned by half a division; the centre comes first of all.
int AvoidanceSampler::Pattern(glm::vec3 wish, const AvoidanceWeights& weights, float* pattern) {
  const int divisions = std::clamp(weights.divisions, 1, kMaxDivisions);
  const int rings = std::clamp(weights.rings, 1, kMaxRings);
  if (_turnsFor != divisions) {
    const float step = (1.0f / static_cast<float>(divisions)) * kPi * 2;
    sincosf(step, &_sinStep, &_cosStep);
    sincosf(step * 0.5f, &_sinHalf, &_cosHalf);
    _turnsFor = divisions;
  }
  const float cosStep = _cosStep, sinStep = _sinStep, cosHalf = _cosHalf, sinHalf = _sinHalf;
  float direction[4] = {wish.x, wish.z, 0, 0};  // x and z, then turned by half a step
  const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1]);
  if (length != 0) {
    const float inverse = 1.0f / length;
    direction[0] *= inverse;
    direction[1] *= inverse;
  }
  direction[2] = direction[0] * cosHalf - direction[1] * sinHalf;
  direction[3] = direction[0] * sinHalf + direction[1] * cosHalf;
  int count = 0;
  pattern[count * 2] = pattern[count * 2 + 1] = 0;
  ++count;
  for (int ring = 0; ring < rings; ++ring) {
    const float scale = static_cast<float>(rings - ring) / static_cast<float>(rings);
    pattern[count * 2] = direction[(ring % 2) * 2] * scale;
    pattern[count * 2 + 1] = direction[(ring % 2) * 2 + 1] * scale;
    int right = count, left = count;
    ++count;
    for (int i = 1; i < divisions - 1; i += 2) {
      const float* r = pattern + right * 2;
      const float* l = pattern + left * 2;
      pattern[count * 2] = r[0] * cosStep + r[1] * sinStep;
      pattern[count * 2 + 1] = r[1] * cosStep - r[0] * sinStep;
      pattern[count * 2 + 2] = l[0] * cosStep - l[1] * sinStep;
      pattern[count * 2 + 3] = l[0] * sinStep + l[1] * cosStep;
      right = count;
      left = count + 1;
      count += 2;
    }
    if (divisions % 2 == 0) {
      const float* l = pattern + left * 2;
      pattern[count * 2] = l[0] * cosStep - l[1] * sinStep;
      pattern[count * 2 + 1] = l[0] * sinStep + l[1] * cosStep;
      ++count;
    }
  }
  return count;
}

// Four circles at once (the lanes past the last hold what they held).
void AvoidanceSampler::Prepare(glm::vec3 position, float radius, glm::vec3 wish, Obstacles& o) const {
  const Circles& c = _circles;
  for (int i = 0; i < _circleCount; i += kLanes) {
    const Lanes dx = Load(c.x + i) - position.x, dy = Load(c.y + i) - position.y, dz = Load(c.z + i) - position.z;
    const Lanes inverse = 1.0f / Sqrt(dx * dx + dy * dy + dz * dz);
    const Lanes awayX = dx * inverse, awayZ = dz * inverse;
    const Lanes wishX = Load(c.wishX + i) - wish.x, wishZ = Load(c.wishZ + i) - wish.z;
    // Pass on the side the two wishes part to.
    const Mask left = wishX * awayZ - awayX * wishZ < kWishSide;
    Store(o.awayX + i, awayX);
    Store(o.awayZ + i, awayZ);
    Store(o.sideX + i, left ? -awayZ : awayZ);
    Store(o.sideZ + i, left ? awayX : -awayX);
    Store(o.offsetX + i, dx);
    Store(o.offsetZ + i, dz);
    const Lanes reach = Load(c.radius + i) + radius;
    Store(o.clearance + i, (dx * dx + dz * dz) - reach * reach);
  }
  for (int j = 0; j < _segmentCount; ++j) {
    const Segment& s = _segments[j];
    float along = 0;
    o.touch[j] = dtDistancePtSegSqr2D(&position.x, &s.p.x, &s.q.x, along) < kTouch * kTouch;
    o.alongX[j] = s.q.x - s.p.x;
    o.alongZ[j] = s.q.z - s.p.z;
    o.fromX[j] = position.x - s.p.x;
    o.fromZ[j] = position.z - s.p.z;
    o.cross[j] = o.alongZ[j] * o.fromX[j] - o.alongX[j] * o.fromZ[j];
  }
}

// Each candidate's penalties and the time to its nearest hit within the horizon, with no early
// out: that is applied as the scores are read.
void AvoidanceSampler::Score(const Obstacles& o, glm::vec3 velocity, glm::vec3 wish, int count,
                             Candidates& c) const {
  const AvoidanceWeights& w = _weights;
  for (int g = 0; g < count; g += kLanes) {
    const Lanes vx = Load(c.x + g), vz = Load(c.z + g);
    const Lanes toWishX = wish.x - vx, toWishZ = wish.z - vz;
    const Lanes toCurrentX = velocity.x - vx, toCurrentZ = velocity.z - vz;
    const Lanes wishPenalty = (Sqrt(toWishX * toWishX + toWishZ * toWishZ) * _inverseMost) * w.wish;
    const Lanes currentPenalty = (Sqrt(toCurrentX * toCurrentX + toCurrentZ * toCurrentZ) * _inverseMost) * w.current;
    // Reciprocal velocities: each side takes half the avoiding.
    const Lanes twiceX = (vx + vx) - velocity.x, twiceZ = (vz + vz) - velocity.z;
    Lanes side = Splat(0), impact = Splat(w.horizon);
    for (int i = 0; i < _circleCount; ++i) {
      const Lanes relX = twiceX - _circles.velocityX[i], relZ = twiceZ - _circles.velocityZ[i];
      const Lanes along = (o.awayX[i] * relX + o.awayZ[i] * relZ) * 0.5f + 0.5f;
      Lanes across = o.sideX[i] * relX + o.sideZ[i] * relZ;
      across = across + across;
      const Lanes bias = Min(along, across);
      side += bias < 0 ? Splat(0) : Min(Splat(1), bias);
      // When the circles would meet along the relative velocity (the earlier root).
      const Lanes a = relX * relX + relZ * relZ;
      const Lanes b = relX * o.offsetX[i] + relZ * o.offsetZ[i];
      const Lanes d = b * b - o.clearance[i] * a;
      const Lanes inverse = 1.0f / a;
      const Lanes root = Sqrt(d);
      Lanes hit = (b - root) * inverse;
      const Lanes exit = (root + b) * inverse;
      hit = (hit < 0) & (exit > 0) ? -hit * 0.5f : hit;  // already overlapping: avoid more
      const Mask closer = ~(kStill > a) & ~(d < 0) & (hit >= 0) & (hit < impact);
      impact = closer ? hit : impact;
    }
    for (int j = 0; j < _segmentCount; ++j) {
      const Lanes facing = vz * o.alongX[j] - vx * o.alongZ[j];
      if (o.touch[j]) {
        impact = ~(facing < 0) & (0 < impact) ? Splat(0) : impact;
        continue;
      }
      const Lanes inverse = 1.0f / facing;
      const Lanes t = o.cross[j] * inverse;
      const Lanes s = (o.fromX[j] * vz - o.fromZ[j] * vx) * inverse;
      const Lanes hit = t + t;  // walls are avoided less
      const Mask closer = ~(kParallel > Abs(facing)) & ~(t < 0) & ~(t > 1) & ~(s < 0) & ~(s > 1) & (hit < impact);
      impact = closer ? hit : impact;
    }
    if (_circleCount > 0) side = side / static_cast<float>(_circleCount);
    const Lanes penalty =
        ((wishPenalty + currentPenalty) + side * w.side) + (1.0f / (impact * _inverseHorizon + kImpactOffset)) * w.impact;
    Store(c.wishPenalty + g, wishPenalty);
    Store(c.currentPenalty + g, currentPenalty);
    Store(c.impact + g, impact);
    Store(c.penalty + g, penalty);
  }
}

glm::vec3 AvoidanceSampler::Sample(glm::vec3 position, float radius, float most, glm::vec3 velocity, glm::vec3 wish,
                                   const AvoidanceWeights& weights, std::vector<ScoredCandidate>* scored) {
  _weights = weights;
  _inverseHorizon = 1.0f / weights.horizon;
  _inverseMost = most > 0 ? 1.0f / most : FLT_MAX;
  Obstacles obstacles;
  Prepare(position, radius, wish, obstacles);
  float pattern[kMaxPattern * 2];
  const int count = Pattern(wish, weights, pattern);
  const float limit = (most + kSpeedSlack) * (most + kSpeedSlack);
  float spread = most * (1.0f - weights.velocityBias);
  float centreX = wish.x * weights.velocityBias, centreZ = wish.z * weights.velocityBias;
  Candidates c;
  for (int round = 0; round < weights.depth; ++round) {
    for (int i = 0; i < count; ++i) {
      c.x[i] = pattern[i * 2] * spread + centreX;
      c.z[i] = pattern[i * 2 + 1] * spread + centreZ;
    }
    for (int i = count; i < (count + kLanes - 1) / kLanes * kLanes; ++i) c.x[i] = c.z[i] = 0;
    Score(obstacles, velocity, wish, count, c);
    float best = FLT_MAX, bestX = 0, bestZ = 0;
    for (int i = 0; i < count; ++i) {
      if (c.x[i] * c.x[i] + c.z[i] * c.z[i] > limit) continue;
      // A candidate whose hit comes sooner than this cannot beat the best so far.
      const float room = best - c.wishPenalty[i] - c.currentPenalty[i];
      const float soonest = (weights.impact / room - kImpactOffset) * weights.horizon;
      if (soonest - weights.horizon > -FLT_EPSILON || c.impact[i] < soonest) continue;
      if (scored) scored->push_back({{c.x[i], 0, c.z[i]}, c.penalty[i]});
      if (c.penalty[i] < best) {
        best = c.penalty[i];
        bestX = c.x[i];
        bestZ = c.z[i];
      }
    }
    centreX = bestX;
    centreZ = bestZ;
    spread *= 0.5f;
  }
  return {centreX, 0, centreZ};
}

}  // namespace engine
