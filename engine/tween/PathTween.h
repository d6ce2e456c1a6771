#pragma once
// PathTween: moves a transform along waypoints, its position proportional to the distance
// travelled, and reports each waypoint as it is reached.
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;

class PathTween final : public TweenCore {
 public:
  PathTween(Transform& transform, bool world, std::vector<glm::vec3> waypoints, PathType type, float duration);

  // Curve samples between two waypoints of a Catmull-Rom path.
  static constexpr int kCurveSamples = 16;
  // A start this close to the first waypoint (on every axis) is that waypoint.
  static constexpr float kSamePointTolerance = 1e-4f;

  // Turns the transform's +z towards the point `fraction` of the path ahead; below 0 is off.
  bool SetLookAhead(float fraction) override;

  // After start: the points the path runs through, numbered as the waypoint callback numbers them.
  const std::vector<glm::vec3>& Points() const { return _points; }
  float Length() const { return _lengths.empty() ? 0 : _lengths.back(); }

 protected:
  void Startup() override;
  void Apply(double, float eased) override;
  void OnLoopBegin(int loop, bool backwards) override;

 private:
  void BuildSamples();
  glm::vec3 At(float distance) const;
  void Report(float distance);
  void Orient(float distance, glm::vec3 here);

  Transform& _transform;
  bool _world;
  std::vector<glm::vec3> _waypoints;
  PathType _type;
  float _lookAhead = -1;
  std::vector<glm::vec3> _points;
  std::vector<glm::vec3> _samples;
  std::vector<float> _lengths;         // distance from the start to each sample
  std::vector<float> _pointDistances;  // distance from the start to each point
  int _next = 0;                       // the next point to report on this leg
  bool _backwards = false;
};

}  // namespace engine
