#pragma once
// NavAgent: moves its scene object over the navigation mesh as one of the crowd. Settings apply
// from the next navigation step; results (next position, velocity, remaining distance) are
// those of the last one. Disabled, or on an inactive object, the agent leaves the crowd and
// forgets its destination; enabled again, it joins where its transform stands.
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavigationWorld;

class NavAgent : public Component {
 public:
  // Walks to the walkable point nearest `point`. False when the point is not finite, nothing
  // walkable is near it, the agent is not on the mesh, or no complete path leads there (the
  // agent then walks as close as it can).
  bool SetDestination(glm::vec3 point);
  // Where the current path ends; with no destination, the object's own position.
  glm::vec3 Destination() const;
  bool HasDestination() const { return _hasDestination; }
  bool PathPending() const { return _pathPending; }
  void ResetPath();

  float Speed() const { return _speed; }
  void SetSpeed(float unitsPerSecond);
  float Acceleration() const { return _acceleration; }
  void SetAcceleration(float unitsPerSecondSquared);
  // How fast the transform turns towards the velocity.
  float AngularSpeed() const { return _angularSpeed; }
  void SetAngularSpeed(float degreesPerSecond);
  float StoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);
  // Stopped agents brake and wait on their path.
  bool IsStopped() const { return _isStopped; }
  void SetIsStopped(bool stopped);

  // On: the agent moves the transform, and follows it when something else moves it.
  // Off: the transform stays put while the agent simulates on; switched on again, the
  // transform jumps to the simulated position.
  bool UpdatePosition() const { return _updatePosition; }
  void SetUpdatePosition(bool update);
  // The simulated position. Setting it places the agent there (snapped to the mesh) and keeps its path.
  glm::vec3 NextPosition() const;
  void SetNextPosition(glm::vec3 point);
  // The move the last step actually made, per second (held or blocked agents report none).
  glm::vec3 Velocity() const { return _velocity; }
  float RemainingDistance() const { return _remainingDistance; }

  // 0 most important, 99 least: an agent steers round more important ones and never pushes them.
  int AvoidancePriority() const { return _priority; }
  void SetAvoidancePriority(int priority);
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  // Places the agent at the walkable point nearest `point`, with no velocity, and plans again.
  bool Warp(glm::vec3 point);
  // In the crowd: enabled, active and standing on the mesh.
  bool IsOnNavMesh() const { return _crowdId >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<Value>& args) override;

 private:
  friend class NavigationWorld;

  NavigationWorld& World() const;
  // Joins the crowd at the transform's position; keeps the destination when asked to.
  void Join(NavigationWorld& world, bool keepDestination);
  void Leave(NavigationWorld& world);
  void BeforeStep(NavigationWorld& world);
  void AfterStep(NavigationWorld& world, float delta);
  void PushParams(NavigationWorld& world) const;
  void WriteTransform(float delta);
  void RememberTransform();
  // The rotation that turns towards the velocity by this frame's share; none when no turn is due.
  std::optional<glm::quat> TurnTowardsVelocity(float delta) const;
  bool Finite(glm::vec3 v, const char* what) const;
  void WarnDestination(std::string text);
  bool NonNegative(float v, const char* what) const;

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _stoppingDistance = 0.0f;
  float _radius = 0.5f;
  int _priority = 50;
  bool _isStopped = false;
  bool _updatePosition = true;

  int _crowdId = -1;
  bool _hasDestination = false;
  bool _pathPending = false;
  glm::vec3 _destination{0};
  glm::vec3 _nextPosition{0};
  glm::vec3 _velocity{0};
  float _remainingDistance = 0;

  glm::vec3 _writtenPosition{0};  // where the agent last put the transform
  static constexpr std::uint64_t kNoVersion = ~std::uint64_t{0};
  std::uint64_t _writtenVersion = kNoVersion;
  bool _followedThisStep = false;
  std::uint64_t _inertVersion = kNoVersion;  // transform version when placing last failed
  std::string _lastDestinationWarning;
};

}  // namespace engine
