/*
 * Ties a scene object to its agent in the crowd and keeps the two in step. Before a crowd step,
 * BeforeStep hands over a transform moved from outside and the current settings; after it,
 * AfterStep reads back position, velocity and remaining distance and moves the transform unless
 * position updates are off. Setters for speed, acceleration and the like store a value that
 * PushParams delivers with the next step. A negative `_crowdId` means the agent has no place in
 * the crowd, and Join and Leave change that. The remembered transform position and version tell
 * the agent's own writes from those of others.
 */
#include "engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavTileMesh.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

constexpr float kTurnMinSpeed = 0.1f;  // below this the heading is noise
// Used in both directions: how far a transform must have been moved to be followed, and how far
// the agent must have moved to be written back.
constexpr float kMovedEpsilon = 1e-4f;

std::string Point(glm::vec3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavigationWorld& NavAgent::World() const { return Engine::Current().Service<NavigationWorld>(); }

bool NavAgent::Finite(glm::vec3 v, const char* what) const {
  if (IsFinite(v)) return true;
  Log::Warning("NavAgent on \"{}\": {} {} is not a finite point; ignored", GetSceneObject().Name(), what, Point(v));
  return false;
}

bool NavAgent::NonNegative(float v, const char* what) const {
  // The finite test also turns away NaN and infinity. The setters assign only on true, so a
  // refused value leaves the old one in force.
  if (std::isfinite(v) && v >= 0) return true;
  Log::Warning("NavAgent on \"{}\": {} must be a finite value of 0 or more, not {}; kept the old value",
               GetSceneObject().Name(), what, v);
  return false;
}

// False has two meanings: the request was refused and the old destination stays, or it was
// accepted but the path ends short of the point. HasDestination state, not the result, tells them
// apart.
bool NavAgent::SetDestination(glm::vec3 point) {
  const std::string& name = GetSceneObject().Name();
  if (!IsFinite(point)) {
    WarnDestination(
        fmt::format("NavAgent on \"{}\": the destination {} is not a finite point; ignored", name, Point(point)));
    return false;
  }
  NavigationWorld& world = World();
  world.BuildIfNeeded();
  if (_crowdId < 0) {
    WarnDestination(
        fmt::format("NavAgent on \"{}\": SetDestination needs an active agent on the navigation mesh", name));
    return false;
  }
  glm::vec3 target(0);
  if (!world.SnapDestination(point, target)) {
    WarnDestination(
        fmt::format("NavAgent on \"{}\": nothing walkable within {} of the destination {}; kept the old one", name,
                    world.GetSettings().destinationReach, Point(point)));
    return false;
  }
  // This search only answers whether the point can be reached; the corners are dropped, and the
  // crowd plans the agent's own path from the target set below.
  std::vector<glm::vec3> corners;
  const bool reachable = world.Mesh()->PathCorners(world.Crowd()->State(_crowdId).position, target,
                                                   world.GetSettings().placementExtents, corners);
  world.Crowd()->SetTarget(_crowdId, target);
  _hasDestination = true;
  // Until AfterStep brings fresh values, the remaining distance still belongs to the previous
  // path, so this flag keeps PushParams from braking on it.
  _pathPending = true;
  _destination = world.FromMesh(target);
  if (!reachable) {
    WarnDestination(
        fmt::format("NavAgent on \"{}\": no complete path to {}; walking as close as it can", name, Point(point)));
    // The destination stands and the agent walks. The last warning is kept, so asking again for
    // the same point does not log again.
    return false;
  }
  _lastDestinationWarning.clear();
  return true;
}

// Game code may ask again every frame; the same complaint is written once until a request succeeds.
void NavAgent::WarnDestination(std::string text) {
  // The whole text is compared, so another point, as printed to two decimals, or another reason is
  // logged anew.
  if (text == _lastDestinationWarning) return;
  Log::Warning(text);
  _lastDestinationWarning = std::move(text);
}

glm::vec3 NavAgent::Destination() const { return _hasDestination ? _destination : GetTransform().Position(); }

void NavAgent::ResetPath() {
  _hasDestination = false;
  _pathPending = false;
  _remainingDistance = 0;
  if (_crowdId >= 0) World().Crowd()->ClearTarget(_crowdId);
}

void NavAgent::SetSpeed(float unitsPerSecond) {
  if (NonNegative(unitsPerSecond, "speed")) _speed = unitsPerSecond;
}

void NavAgent::SetAcceleration(float unitsPerSecondSquared) {
  if (NonNegative(unitsPerSecondSquared, "acceleration")) _acceleration = unitsPerSecondSquared;
}

void NavAgent::SetAngularSpeed(float degreesPerSecond) {
  if (NonNegative(degreesPerSecond, "angularSpeed")) _angularSpeed = degreesPerSecond;
}

void NavAgent::SetStoppingDistance(float distance) {
  if (NonNegative(distance, "stoppingDistance")) _stoppingDistance = distance;
}

// Takes effect through PushParams, which then sends a top speed of 0. The destination is kept, so
// the walk goes on once this is cleared.
void NavAgent::SetIsStopped(bool stopped) { _isStopped = stopped; }

void NavAgent::SetUpdatePosition(bool update) {
  if (update == _updatePosition) return;
  // Remembering the transform below makes BeforeStep see no outside move, and AfterStep then
  // writes the simulated position over it.
  _updatePosition = update;
  // Switched on, the simulated position wins over wherever the transform was left.
  if (update) RememberTransform();
}

glm::vec3 NavAgent::NextPosition() const { return _crowdId >= 0 ? _nextPosition : GetTransform().Position(); }

void NavAgent::SetNextPosition(glm::vec3 point) {
  if (!Finite(point, "nextPosition")) return;
  if (_crowdId < 0) return;
  NavigationWorld& world = World();
  glm::vec3 onMesh(0);
  if (!world.Snap(point, onMesh)) {
    Log::Warning("NavAgent on \"{}\": nextPosition {} is off the navigation mesh; ignored", GetSceneObject().Name(),
                 Point(point));
    return;
  }
  world.Crowd()->Place(_crowdId, onMesh, PlaceMode::Slide);
  // Read back rather than taken from `onMesh`, since a slide along the mesh may end short of the
  // point.
  _nextPosition = world.FromMesh(world.Crowd()->State(_crowdId).position);
}

void NavAgent::SetAvoidancePriority(int priority) {
  if (priority < 0 || priority > 99)
    Log::Warning("NavAgent on \"{}\": avoidancePriority {} is outside 0-99; clamped", GetSceneObject().Name(),
                 priority);
  // A priority of 120 becomes 99 and one of -5 becomes 0.
  _priority = std::clamp(priority, 0, 99);
}

void NavAgent::SetRadius(float radius) {
  if (!NonNegative(radius, "radius")) return;
  const float largest = World().GetSettings().maxAgentRadius;
  if (radius > largest)
    Log::Warning("NavAgent on \"{}\": radius {} is above the crowd's largest, {}; clamped", GetSceneObject().Name(),
                 radius, largest);
  _radius = std::min(radius, largest);
}

bool NavAgent::Warp(glm::vec3 point) {
  if (!Finite(point, "the warp target")) return false;
  NavigationWorld& world = World();
  world.BuildIfNeeded();
  glm::vec3 onMesh(0);
  if (!world.Snap(point, onMesh)) {
    Log::Warning("NavAgent on \"{}\": cannot warp to {}, it is off the navigation mesh", GetSceneObject().Name(),
                 Point(point));
    return false;
  }
  const glm::vec3 placed = world.FromMesh(onMesh);
  if (_crowdId < 0) {
    if (!IsActiveAndEnabled()) return false;
    // The transform goes first because Join reads the place to enter the crowd from it. Join may
    // still fail on a full crowd, hence the test of the id after it.
    GetTransform().SetPosition(placed);
    Join(world, false);
    return _crowdId >= 0;
  }
  world.Crowd()->Place(_crowdId, onMesh, PlaceMode::Warp);
  _nextPosition = placed;
  _velocity = glm::vec3(0);
  if (_updatePosition) {
    GetTransform().SetPosition(placed);
    // Without this the next BeforeStep would take the warp for a move from outside and slide the
    // agent to it again.
    RememberTransform();
  }
  return true;
}

void NavAgent::OnEnable() { World().Register(*this); }

void NavAgent::OnDisable() { World().Unregister(*this); }

void NavAgent::Join(NavigationWorld& world, bool keepDestination) {
  Transform& t = GetTransform();
  const glm::vec3 at = t.Position();
  glm::vec3 onMesh(0);
  // `_inertVersion` holds the transform version of the last failed try, or kNoVersion if none
  // failed since the agent last joined or left. Retries therefore stay quiet after the first
  // warning.
  const bool firstFailure = _inertVersion == kNoVersion;
  if (!IsFinite(at) || !world.Snap(at, onMesh)) {
    if (firstFailure)
      Log::Warning("NavAgent on \"{}\": no navigation mesh within {} of {}; the agent stays inert",
                   GetSceneObject().Name(), Point(world.GetSettings().placementExtents), Point(at));
    _inertVersion = t.Version();
    return;
  }
  // Default parameters only claim the place; PushParams needs the id and sends the real ones just
  // below.
  _crowdId = world.Crowd()->Add(onMesh, NavAgentParams{});
  if (_crowdId < 0) {
    if (firstFailure)
      Log::Warning("NavAgent on \"{}\": the crowd is full ({} agents) and could not grow; the agent stays inert",
                   GetSceneObject().Name(), world.Crowd()->Capacity());
    _inertVersion = t.Version();
    return;
  }
  _inertVersion = kNoVersion;
  PushParams(world);
  const glm::vec3 placed = world.FromMesh(onMesh);
  // Decides on the warning alone: 0.05 sideways or up to a climb's height is normal snapping. The
  // transform is still set to the exact placed point.
  const bool moved = glm::length(glm::vec2(placed.x - at.x, placed.z - at.z)) > 0.05f ||
                     std::abs(placed.y - at.y) > world.GetSettings().agentMaxClimb;
  if (moved)
    Log::Warning("NavAgent on \"{}\": {} is off the navigation mesh; placed at {}", GetSceneObject().Name(), Point(at),
                 Point(placed));
  _nextPosition = placed;
  _velocity = glm::vec3(0);
  if (_updatePosition && placed != at) t.SetPosition(placed);
  RememberTransform();
  if (keepDestination && _hasDestination) {
    glm::vec3 target(0);
    // The old destination is snapped again, as the mesh may differ now. If either call fails,
    // control falls through and the destination is dropped.
    if (world.Snap(_destination, target) && world.Crowd()->SetTarget(_crowdId, target)) return;
  }
  _hasDestination = false;
  _pathPending = false;
}

void NavAgent::Leave(NavigationWorld& world) {
  // The crowd may already be gone here, so it is checked before the id is given back.
  if (_crowdId >= 0 && world.Crowd()) world.Crowd()->Remove(_crowdId);
  _crowdId = -1;
  _hasDestination = false;
  _pathPending = false;
  _velocity = glm::vec3(0);
  _remainingDistance = 0;
  // Clears the failure mark, so a later failed Join warns again.
  _inertVersion = kNoVersion;
}

void NavAgent::BeforeStep(NavigationWorld& world) {
  Transform& t = GetTransform();
  if (_crowdId < 0) {
    // An inert agent tries again once something moves it or the crowd has room again.
    if (t.Version() != _inertVersion || world._crowdPlaceFreed) Join(world, false);
    return;
  }
  _followedThisStep = false;
  // The version is a quick first test. A change of version with the position unmoved, such as a
  // turn, is not followed.
  if (_updatePosition && t.Version() != _writtenVersion) {
    const glm::vec3 at = t.Position();
    glm::vec3 onMesh(0);
    // A NaN position fails the distance comparison by itself; an infinite one passes it and is
    // stopped by IsFinite.
    if (glm::distance(at, _writtenPosition) > kMovedEpsilon && IsFinite(at) && world.Snap(at, onMesh)) {
      world.Crowd()->Place(_crowdId, onMesh, PlaceMode::Slide);
      _followedThisStep = true;
    }
    // Noted even if the move could not be followed. AfterStep then puts the transform back at the
    // simulated position, since `_followedThisStep` stayed false.
    _writtenVersion = t.Version();
  }
  PushParams(world);
}

void NavAgent::PushParams(NavigationWorld& world) const {
  float speed = _isStopped ? 0.0f : _speed;
  // Brakes in time to come to rest at the stopping distance.
  if (_stoppingDistance > 0 && _hasDestination && !_pathPending)
    speed = std::min(speed, std::sqrt(2 * _acceleration * std::max(0.0f, _remainingDistance - _stoppingDistance)));
  NavAgentParams params;
  params.radius = _radius;
  params.height = world.GetSettings().agentHeight;
  params.maxSpeed = speed;
  params.maxAcceleration = _acceleration;
  params.priority = _priority;
  world.Crowd()->SetParams(_crowdId, params);
}

void NavAgent::AfterStep(NavigationWorld& world, float delta) {
  if (_crowdId < 0) return;
  const NavAgentState state = world.Crowd()->State(_crowdId);
  _nextPosition = world.FromMesh(state.position);
  _velocity = state.velocity;
  _remainingDistance = state.remainingDistance;
  _pathPending = state.pathPending;
  // A transform moved from outside this frame keeps that placement (a jump's height, say);
  // the agent, already moved there, takes over again next frame.
  if (_updatePosition && !_followedThisStep) WriteTransform(delta);
  // Runs on every path, written or not, so the next BeforeStep compares against the transform as
  // this step left it.
  RememberTransform();
}

// The move and the turn reach the transform together: its subtree is marked once.
void NavAgent::WriteTransform(float delta) {
  Transform& t = GetTransform();
  // An agent at rest yields neither a move nor a turn, and its transform is left untouched.
  const bool moves = glm::distance(t.Position(), _nextPosition) > kMovedEpsilon;
  const std::optional<glm::quat> turned = TurnTowardsVelocity(delta);
  if (moves && turned) t.SetPositionAndRotation(_nextPosition, *turned);
  else if (moves) t.SetPosition(_nextPosition);
  else if (turned) t.SetRotation(*turned);
}

// An empty result means the rotation stays as it is.
std::optional<glm::quat> NavAgent::TurnTowardsVelocity(float delta) const {
  const glm::vec2 flat(_velocity.x, _velocity.z);
  if (glm::length(flat) < kTurnMinSpeed || _angularSpeed <= 0 || delta <= 0) return std::nullopt;
  const Transform& t = GetTransform();
  const glm::vec3 facing = t.Forward();
  // The signed angle from the facing to the velocity on the ground, in one arc tangent.
  const float turn = std::atan2(flat.x * facing.z - flat.y * facing.x, flat.x * facing.x + flat.y * facing.z);
  const float most = glm::radians(_angularSpeed) * delta;
  // Facing (0, 0, 1) with a velocity along +x gives a turn of +90 degrees; at 120 degrees a second
  // and a delta of 0.02 the step is 2.4. A turn smaller than the limit is taken whole, so the
  // heading does not overshoot.
  const float step = std::clamp(turn, -most, most);
  // About the world's up axis, so that any tilt of the body is kept.
  if (std::abs(step) <= 1e-5f) return std::nullopt;
  return glm::angleAxis(step, glm::vec3(0, 1, 0)) * t.Rotation();
}

// Must follow each of the agent's own transform writes, or BeforeStep would mistake them for
// outside moves.
void NavAgent::RememberTransform() {
  _writtenPosition = GetTransform().Position();
  _writtenVersion = GetTransform().Version();
}

void NavAgent::Inspect(Inspector& inspector) const {
  // Shows the object's own position while there is no destination.
  const glm::vec3 destination = Destination();
  inspector.Field("destinationX", destination.x)
      .Field("destinationY", destination.y)
      .Field("destinationZ", destination.z)
      .Field("hasDestination", _hasDestination)
      .Field("speed", _speed)
      .Field("acceleration", _acceleration)
      .Field("angularSpeed", _angularSpeed)
      .Field("stoppingDistance", _stoppingDistance)
      .Field("isStopped", _isStopped)
      .Field("updatePosition", _updatePosition)
      .Field("velocity", glm::length(_velocity))
      .Field("remainingDistance", _remainingDistance)
      .Field("avoidancePriority", _priority)
      .Field("radius", _radius)
      .Field("isOnNavMesh", IsOnNavMesh());
}

bool NavAgent::Invoke(std::string_view method, const std::vector<Value>& args) {
  // A missing coordinate is no number, which the agent refuses with its own warning.
  const NumberRule coordinate{.fallback = NAN};
  // The lambdas drop the bool results, so a caller by name learns of a failure from the log.
  // SetSpeed shares the coordinate rule: a missing speed arrives as NaN and NonNegative refuses
  // it.
  return Methods(*this, method, args)
             .On("SetDestination", [this](float x, float y, float z) { SetDestination({x, y, z}); }, coordinate)
             .On("Warp", [this](float x, float y, float z) { Warp({x, y, z}); }, coordinate)
             GM_METHODS(ResetPath)
             .On(GM_METHOD(SetSpeed), coordinate)
         || Component::Invoke(method, args);
}

}  // namespace engine
