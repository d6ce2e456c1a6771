/*
 * Moves a transform along straight or curved segments through waypoints. Startup collects the
 * points and BuildSamples turns them into a polyline with running lengths; Apply then converts
 * eased progress to a distance and looks the position up with At. Working by distance keeps the
 * speed even however far apart the points lie. OnLoopBegin sets the direction and the first point
 * to report, and Report continues from there as the distance changes.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

bool SamePoint(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return d.x <= PathTween::kSamePointTolerance && d.y <= PathTween::kSamePointTolerance &&
         d.z <= PathTween::kSamePointTolerance;
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents. The tangent at p1
// is (p2 - p0) / 2, which the previous segment shares, so the joins are smooth.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

PathTween::PathTween(Transform& transform, bool world, std::vector<glm::vec3> waypoints, PathType type,
                     float duration)
    : TweenCore(transform.GetSceneObject(), duration),
      _transform(transform),
      _world(world),
      _waypoints(std::move(waypoints)),
      _type(type) {}

// A negative value turns orientation off, and so does NaN or infinity; anything above 1 means the
// whole path.
bool PathTween::SetLookAhead(float fraction) {
  _lookAhead = std::isfinite(fraction) ? std::min(fraction, 1.0f) : -1.0f;
  return true;
}

void PathTween::Startup() {
  // The path starts where the transform stands: point 0, unless it already stands on the
  // first waypoint, which is then not counted twice.
  const glm::vec3 here = _world ? _transform.Position() : _transform.LocalPosition();
  _points.clear();
  if (_waypoints.empty() || !SamePoint(here, _waypoints.front())) _points.push_back(here);
  // Report counts in `_points`, so when the start position was added, the first waypoint is number
  // 1, not 0.
  _points.insert(_points.end(), _waypoints.begin(), _waypoints.end());
  BuildSamples();
}

// `_points` has at least one entry here, because Startup adds the current position when there are
// no waypoints.
void PathTween::BuildSamples() {
  _samples.clear();
  _pointDistances.assign(_points.size(), 0);
  _samples.push_back(_points[0]);
  const std::size_t last = _points.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    if (_type == PathType::Linear) {
      _samples.push_back(_points[i + 1]);
      continue;
    }
    // The curve's ends borrow a mirrored neighbour, so it leaves and arrives without a kink.
    const glm::vec3 p1 = _points[i], p2 = _points[i + 1];
    const glm::vec3 p0 = i > 0 ? _points[i - 1] : 2.0f * p1 - p2;
    const glm::vec3 p3 = i + 2 <= last ? _points[i + 2] : 2.0f * p2 - p1;
    // s starts at 1 because the segment's first point is already the last sample stored.
    for (int s = 1; s <= kCurveSamples; ++s) _samples.push_back(CatmullRom(p0, p1, p2, p3, float(s) / kCurveSamples));
  }
  _lengths.assign(_samples.size(), 0);
  for (std::size_t i = 1; i < _samples.size(); ++i)
    _lengths[i] = _lengths[i - 1] + glm::length(_samples[i] - _samples[i - 1]);
  // Point p is sample p * perSegment, since each segment adds that many samples after the first
  // one. This must stay in step with the loop above.
  const std::size_t perSegment = _type == PathType::Linear ? 1 : kCurveSamples;
  for (std::size_t p = 0; p < _points.size(); ++p) _pointDistances[p] = _lengths[p * perSegment];
}

glm::vec3 PathTween::At(float distance) const {
  if (_samples.size() == 1 || distance <= 0) return _samples.front();
  if (distance >= _lengths.back()) return _samples.back();
  // For lengths 0, 3, 7 and distance 5 this finds index 2, and f = (5 - 3) / 4 = 0.5. The two
  // early returns rule out the first index and the end.
  const auto it = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
  const std::size_t i = static_cast<std::size_t>(it - _lengths.begin());  // 1 .. size-1
  const float span = _lengths[i] - _lengths[i - 1];
  const float f = span > 0 ? (distance - _lengths[i - 1]) / span : 1.0f;
  return glm::mix(_samples[i - 1], _samples[i], f);
}

// A backwards leg starts at the last point, so `_points` must have been filled by Startup before.
void PathTween::OnLoopBegin(int, bool backwards) {
  _backwards = backwards;
  _next = backwards ? static_cast<int>(_points.size()) - 1 : 0;
}

void PathTween::Report(float distance) {
  // Every point passed is reported once per leg, in order, even several in one frame.
  constexpr float kReach = 1e-5f;
  const int count = static_cast<int>(_points.size());
  // `_next` has already moved on when FireWaypoint runs, and `dead` is checked again before each
  // report, so a tween that dies in between reports no more. With points at 0, 3 and 7, distance 5
  // reports 0 and 1 and leaves 2.
  if (!_backwards) {
    while (_next < count && _pointDistances[_next] <= distance + kReach && !dead) FireWaypoint(_next++);
  } else {
    while (_next >= 0 && _pointDistances[_next] >= distance - kReach && !dead) FireWaypoint(_next--);
  }
}

void PathTween::Orient(float distance, glm::vec3 here) {
  const float total = Length();
  glm::vec3 dir = At(std::min(total, distance + _lookAhead * total)) - here;
  // At the end of the path the point ahead is the current one, so the direction is taken from a
  // point behind, at least 1% of the length back. For length 10 and look-ahead 0.05, distance 10
  // looks from 9.5.
  if (glm::dot(dir, dir) < 1e-10f) dir = here - At(std::max(0.0f, distance - std::max(_lookAhead, 0.01f) * total));
  if (glm::dot(dir, dir) < 1e-10f) return;  // no way to tell where the path goes
  dir = glm::normalize(dir);
  // An up vector parallel to the direction leaves the rotation undefined, so a near vertical path
  // uses z instead.
  const glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::quat facing = glm::quatLookAtLH(dir, up);
  if (_world) _transform.SetRotation(facing);
  else _transform.SetLocalRotation(facing);
}

// Waypoints are reported last, so the transform already has its new position and rotation by then.
// The clamp holds an overshooting ease at the ends of the path.
void PathTween::Apply(double, float eased) {
  const float distance = std::clamp(eased, 0.0f, 1.0f) * Length();
  const glm::vec3 here = At(distance);
  if (_world) _transform.SetPosition(here);
  else _transform.SetLocalPosition(here);
  if (_lookAhead >= 0) Orient(distance, here);
  Report(distance);
}

}  // namespace engine
