#include "engine/navigation/CrowdAgent.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <type_traits>

#include "engine/navigation/MeshPoints.h"

namespace engine {
namespace {

static_assert(std::is_same_v<NavPolyRef, dtPolyRef>);

constexpr int kValidityLookAhead = 10;  // path polygons checked after the mesh changed

using meshpoints::Distance2D;
using meshpoints::Flat;
using meshpoints::Vec;

}  // namespace

CrowdAgent::CrowdAgent() = default;
CrowdAgent::~CrowdAgent() = default;
CrowdAgent::CrowdAgent(CrowdAgent&&) noexcept = default;
CrowdAgent& CrowdAgent::operator=(CrowdAgent&&) noexcept = default;

void CrowdAgent::Start(dtPolyRef ref, glm::vec3 at, const NavAgentParams& agentParams, float lookReach) {
  if (!corridor) {
    corridor = std::make_unique<dtPathCorridor>();
    corridor->init(kMaxPath);
    boundary = std::make_unique<dtLocalBoundary>();
  }
  active = true;
  params = agentParams;
  reach = lookReach;
  velocity = wish = planned = glm::vec3(0);
  desiredSpeed = 0;
  cornerCount = 0;
  neighbourCount = 0;
  target = CrowdTarget::None;
  targetRef = 0;
  targetPoint = glm::vec3(0);
  sinceTopologyCheck = 0;
  Restart(ref, at);
  walking = ref != 0;
}

void CrowdAgent::Restart(dtPolyRef ref, glm::vec3 at) {
  corridor->reset(ref, &at.x);
  NotePath();
  boundary->reset();
  NoteWalls();
  position = at;
  walking = true;
  sinceTopologyCheck = 0;
  _cornersCurrent = false;
}

void CrowdAgent::Request(dtPolyRef ref, glm::vec3 point) {
  targetRef = ref;
  targetPoint = point;
  target = CrowdTarget::Requested;
}

void CrowdAgent::ClearTarget() {
  target = CrowdTarget::None;
  targetRef = 0;
  targetPoint = glm::vec3(0);
  wish = glm::vec3(0);
}

// The mesh is a few dozen polygons: the whole path is found at once. Where the destination
// cannot be reached the path ends on the polygon nearest it, at the point nearest it there.
void CrowdAgent::PlanPath(dtNavMeshQuery& query, const dtQueryFilter& filter) {
  const dtPolyRef start = corridor->getFirstPoly();
  dtPolyRef path[kMaxPath];
  int count = 0;
  const dtStatus status =
      query.findPath(start, targetRef, &position.x, &targetPoint.x, &filter, path, &count, kMaxPath);
  glm::vec3 end = targetPoint;
  const bool found = dtStatusSucceed(status) && count > 0 &&
                     (path[count - 1] == targetRef ||
                      dtStatusSucceed(query.closestPointOnPoly(path[count - 1], &targetPoint.x, &end.x, nullptr)));
  if (found) corridor->setCorridor(&end.x, path, count);
  else corridor->setCorridor(&position.x, &start, 1);
  NotePath();
  target = found ? CrowdTarget::Valid : CrowdTarget::Failed;
  boundary->reset();
  NoteWalls();
  sinceTopologyCheck = 0;
  _cornersCurrent = false;
}

bool CrowdAgent::Recover(dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec3 halfExtents) {
  boundary->reset();
  NoteWalls();
  _cornersCurrent = false;
  dtPolyRef ref = corridor->getFirstPoly();
  bool replan = false;
  if (!query.isValidPolyRef(ref, &filter)) {
    glm::vec3 nearest = position;
    ref = 0;
    query.findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, &nearest.x);
    if (!ref) {
      corridor->reset(0, &position.x);
      NotePath();
      walking = false;
      return false;
    }
    corridor->fixPathStart(ref, &nearest.x);
    NotePath();
    position = nearest;
    replan = true;
  }
  if (target == CrowdTarget::None) return true;
  if (target != CrowdTarget::Failed && !query.isValidPolyRef(targetRef, &filter)) {
    glm::vec3 nearest = targetPoint;
    targetRef = 0;
    query.findNearestPoly(&targetPoint.x, &halfExtents.x, &filter, &targetRef, &nearest.x);
    targetPoint = nearest;
    replan = true;
  }
  if (!targetRef) {
    corridor->reset(ref, &position.x);
    NotePath();
    ClearTarget();
    return true;
  }
  replan |= !corridor->isValid(kValidityLookAhead, &query, &filter);
  if (replan) target = CrowdTarget::Requested;
  return true;
}

void CrowdAgent::OptimizeTopology(dtNavMeshQuery& query, const dtQueryFilter& filter) {
  corridor->optimizePathTopology(&query, &filter);
  NotePath();
  sinceTopologyCheck = 0;
  _cornersCurrent = false;
}

// The walls are looked up again only once the agent is a quarter of its reach away from where
// they were last found (or the mesh changed, which empties the boundary).
void CrowdAgent::UpdateBoundary(dtNavMeshQuery& query, const dtQueryFilter& filter) {
  const float dx = position.x - _wallsAt.x, dz = position.z - _wallsAt.z;
  const float threshold = reach * 0.25f;
  if (dx * dx + dz * dz > threshold * threshold) {
    boundary->update(_pathFirst, &position.x, reach, &query, &filter);
    NoteWalls();
  }
}

void CrowdAgent::NotePath() {
  _pathFirst = corridor->getFirstPoly();
  _pathCount = corridor->getPathCount();
  _pathAt = Vec(corridor->getPos());
}

void CrowdAgent::NoteWalls() {
  _wallsAt = Vec(boundary->getCenter());
  wallCount = boundary->getSegmentCount();
}

// Corners depend only on the corridor (its position and polygons) and the mesh: an agent that
// has not moved keeps them. One that walks straight at its destination and moved a little along
// the same polygons keeps them too, until it comes near. Where the way turns ahead they are
// found every step: which corner comes next changes as the agent is pushed about.
void CrowdAgent::FindCorners(dtNavMeshQuery& query, const dtQueryFilter& filter, float refresh) {
  const bool samePath = _cornersCurrent && _pathFirst == _cornersFirst && _pathCount == _cornersPathCount;
  if (samePath && position == _cornersAt) return;
  const bool straightToTheEnd = cornerCount > 0 && (cornerFlags[0] & DT_STRAIGHTPATH_END);
  if (samePath && straightToTheEnd && Distance2D(position, _cornersAt) < refresh &&
      Distance2D(position, Vec(cornerVerts)) > 2 * refresh)
    return;
  cornerCount = corridor->findCorners(cornerVerts, cornerFlags, cornerPolys, kMaxCorners, &query, &filter);
  _cornersCurrent = true;
  _cornersAt = position;
  _cornersFirst = _pathFirst;
  _cornersPathCount = _pathCount;
}

// Towards the next corner, bent towards the one after so that the agent cuts the turn, and
// slowing down within two radii of the path's end.
void CrowdAgent::Steer() {
  if (target == CrowdTarget::None) return;
  glm::vec3 direction(0);
  if (cornerCount > 0) {
    const glm::vec3 toFirst = Flat(Vec(cornerVerts) - position);
    glm::vec3 toSecond = Flat(Vec(&cornerVerts[3 * std::min(1, cornerCount - 1)]) - position);
    const float first = glm::length(toFirst), second = glm::length(toSecond);
    if (second > 0.001f) toSecond /= second;
    direction = Flat(toFirst - toSecond * (first * 0.5f));
    const float length = glm::length(direction);
    direction = length > 0 ? direction / length : glm::vec3(0);
  }
  const float slowDown = params.radius * 2;
  float scale = 1;
  if (slowDown > 0 && cornerCount > 0 && (cornerFlags[cornerCount - 1] & DT_STRAIGHTPATH_END)) {
    const glm::vec3 end = Vec(&cornerVerts[3 * (cornerCount - 1)]);
    scale = std::min(glm::length(glm::vec2(end.x - position.x, end.z - position.z)), slowDown) / slowDown;
  }
  desiredSpeed = params.maxSpeed;
  wish = direction * (desiredSpeed * scale);
}

// The velocity turns towards the planned one no faster than the acceleration allows.
void CrowdAgent::Integrate(float delta) {
  const float most = params.maxAcceleration * delta;
  glm::vec3 change = planned - velocity;
  const float size = glm::length(change);
  if (size > most) change *= most / size;
  velocity += change;
  if (glm::length(velocity) > 0.0001f) position += velocity * delta;
  else velocity = glm::vec3(0);
}

bool CrowdAgent::SlideTo(glm::vec3 point, dtNavMeshQuery& query, const dtQueryFilter& filter) {
  const bool moved = corridor->movePosition(&point.x, &query, &filter);
  NotePath();
  if (moved) position = _pathAt;
  return moved;
}

// An agent the step left where it stood keeps its corridor as it is.
void CrowdAgent::FollowMoves(dtNavMeshQuery& query, const dtQueryFilter& filter) {
  if (position != _pathAt) {
    corridor->movePosition(&position.x, &query, &filter);
    NotePath();
    position = _pathAt;
  }
  if (target == CrowdTarget::None) {
    corridor->reset(_pathFirst, &position.x);
    NotePath();
  }
}

bool CrowdAgent::Standing() const { return params.maxSpeed == 0 && desiredSpeed == 0 && wish == glm::vec3(0); }

}  // namespace engine
