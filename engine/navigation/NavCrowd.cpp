#include "engine/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/navigation/NavTileMesh.h"

namespace engine {
namespace {

constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_TOPO;

float Distance2D(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

dtCrowdAgentParams ToDetour(const NavAgentParams& p, float reachInRadii) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.maxAcceleration;
  d.maxSpeed = p.maxSpeed;
  d.collisionQueryRange = p.radius * reachInRadii;
  d.pathOptimizationRange = p.radius * 30.0f;  // only for the visibility optimisation, which is off
  // Separation pushes both ways whatever the priorities; contacts are settled by priority instead.
  d.separationWeight = 0.0f;
  d.updateFlags = kUpdateFlags;
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}

// An agent held at no speed would sample its avoidance velocities round a wish of none, and
// every sample would be none: it takes its wish directly, the same rest, without the sampling.
// Only with a radius and a wish of exactly none (a radius of 0 makes the crowd's wish no
// number, which the sampling turns into rest).
void SampleAvoidanceOnlyWhenMoving(dtCrowdAgent& ag) {
  const bool standing = ag.params.maxSpeed == 0 && ag.desiredSpeed == 0 && ag.params.radius > 0 &&
                        ag.dvel[0] == 0 && ag.dvel[1] == 0 && ag.dvel[2] == 0;
  if (standing) ag.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  else ag.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
}

}  // namespace

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd() { dtFreeCrowd(_crowd); }

bool NavCrowd::Init(NavTileMesh& mesh, int maxAgents, float maxAgentRadius, const NavAvoidance& avoidance) {
  _mesh = &mesh;
  _maxAgentRadius = maxAgentRadius;
  _avoidance = avoidance;
  dtFreeCrowd(_crowd);
  _crowd = MakeCrowd(std::max(maxAgents, 1));
  if (!_crowd) return false;
  _slots.assign(static_cast<std::size_t>(_crowd->getAgentCount()), Slot{});
  _active.clear();
  _count = 0;
  return true;
}

dtCrowd* NavCrowd::MakeCrowd(int maxAgents) const {
  dtCrowd* crowd = dtAllocCrowd();
  if (!crowd || !crowd->init(maxAgents, _maxAgentRadius, _mesh->Mesh())) {
    dtFreeCrowd(crowd);
    return nullptr;
  }
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = static_cast<unsigned char>(std::clamp(_avoidance.divisions, 1, DT_MAX_PATTERN_DIVS));
  avoidance.adaptiveRings = static_cast<unsigned char>(std::clamp(_avoidance.rings, 1, DT_MAX_PATTERN_RINGS));
  avoidance.adaptiveDepth = static_cast<unsigned char>(std::clamp(_avoidance.depth, 1, 10));
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  return crowd;
}

int NavCrowd::Capacity() const { return _crowd ? _crowd->getAgentCount() : 0; }

// A crowd twice the size takes over every agent at its own index, so the walk goes on as if the
// crowd had always been that big. Each agent's bytes are swapped with the fresh agent of the
// same index: its path buffer changes owner with it and the old crowd frees the fresh ones.
// A path search queued in the old crowd is asked for again.
bool NavCrowd::Grow() {
  const int capacity = _crowd->getAgentCount();
  dtCrowd* bigger = MakeCrowd(capacity * 2);
  if (!bigger) return false;
  for (int i = 0; i < capacity; ++i) {
    auto* from = reinterpret_cast<unsigned char*>(_crowd->getEditableAgent(i));
    auto* to = reinterpret_cast<unsigned char*>(bigger->getEditableAgent(i));
    std::swap_ranges(from, from + sizeof(dtCrowdAgent), to);
    dtCrowdAgent* moved = bigger->getEditableAgent(i);
    if (moved->active && moved->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
      moved->targetState = DT_CROWDAGENT_TARGET_REQUESTING;
      moved->targetPathqRef = DT_PATHQ_INVALID;
      moved->targetReplanTime = 0;
    }
  }
  dtFreeCrowd(_crowd);
  _crowd = bigger;
  _slots.resize(static_cast<std::size_t>(capacity) * 2);
  return true;
}

bool NavCrowd::Valid(int id) const {
  return _crowd && id >= 0 && id < _crowd->getAgentCount() && _crowd->getAgent(id)->active;
}

int NavCrowd::Add(glm::vec3 onMesh, const NavAgentParams& params) {
  if (!_crowd) return -1;
  const dtCrowdAgentParams detour = ToDetour(params, _avoidance.reachInRadii);
  int id = _crowd->addAgent(&onMesh.x, &detour);
  if (id < 0 && _count == _crowd->getAgentCount() && Grow()) id = _crowd->addAgent(&onMesh.x, &detour);
  if (id < 0) return -1;
  SlotOf(id) = Slot{params, onMesh, onMesh, glm::vec3(0), false};
  _active.insert(std::lower_bound(_active.begin(), _active.end(), id), id);
  ++_count;
  return id;
}

void NavCrowd::Remove(int id) {
  if (!Valid(id)) return;
  _crowd->removeAgent(id);
  _active.erase(std::lower_bound(_active.begin(), _active.end(), id));
  --_count;
}

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
  if (!Valid(id)) return;
  Slot& slot = SlotOf(id);
  if (slot.params == params) return;
  slot.params = params;
  const dtCrowdAgentParams detour = ToDetour(params, _avoidance.reachInRadii);
  _crowd->updateAgentParameters(id, &detour);
}

bool NavCrowd::SetTarget(int id, glm::vec3 onMesh) {
  if (!Valid(id)) return false;
  dtPolyRef ref = 0;
  glm::vec3 nearest(0);
  const dtQueryFilter* filter = _crowd->getFilter(0);
  _mesh->Query()->findNearestPoly(&onMesh.x, _crowd->getQueryHalfExtents(), filter, &ref, &nearest.x);
  if (!ref || !_crowd->requestMoveTarget(id, ref, &nearest.x)) return false;
  Slot& slot = SlotOf(id);
  slot.target = nearest;
  slot.hasTarget = true;
  return true;
}

void NavCrowd::ClearTarget(int id) {
  if (!Valid(id)) return;
  _crowd->resetMoveTarget(id);
  SlotOf(id).hasTarget = false;
}

void NavCrowd::Place(int id, glm::vec3 onMesh, PlaceMode mode) {
  if (!Valid(id)) return;
  dtCrowdAgent* ag = _crowd->getEditableAgent(id);
  const dtQueryFilter* filter = _crowd->getFilter(ag->params.queryFilterType);
  dtNavMeshQuery* query = _mesh->Query();
  const bool onValidPoly = mode == PlaceMode::Slide && ag->state == DT_CROWDAGENT_STATE_WALKING &&
                           ag->corridor.getPathCount() > 0 &&
                           query->isValidPolyRef(ag->corridor.getFirstPoly(), filter);
  if (onValidPoly && ag->corridor.movePosition(&onMesh.x, query, filter) &&
      Distance2D(Vec(ag->corridor.getPos()), onMesh) < 1e-3f) {
    dtVcopy(ag->npos, ag->corridor.getPos());
  } else {
    dtPolyRef ref = 0;
    glm::vec3 nearest(0);
    query->findNearestPoly(&onMesh.x, _crowd->getQueryHalfExtents(), filter, &ref, &nearest.x);
    if (!ref) return;
    ag->corridor.reset(ref, &nearest.x);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(ag->npos, &nearest.x);
    const Slot& slot = SlotOf(id);
    if (slot.hasTarget) SetTarget(id, slot.target);
  }
  if (mode == PlaceMode::Warp) {
    SlotOf(id).velocity = glm::vec3(0);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }
}

NavAgentState NavCrowd::State(int id) const {
  NavAgentState state;
  if (!Valid(id)) return state;
  const dtCrowdAgent* ag = _crowd->getAgent(id);
  const Slot& slot = SlotOf(id);
  state.position = Vec(ag->npos);
  state.velocity = slot.velocity;
  state.target = slot.target;
  state.hasTarget = slot.hasTarget;
  if (!slot.hasTarget) return state;
  state.pathPending = ag->targetState != DT_CROWDAGENT_TARGET_VALID;
  if (state.pathPending || ag->ncorners == 0) {
    state.remainingDistance = glm::distance(state.position, slot.target);
    return state;
  }
  float distance = 0;
  glm::vec3 from = state.position;
  for (int i = 0; i < ag->ncorners; ++i) {
    const glm::vec3 corner = Vec(&ag->cornerVerts[i * 3]);
    distance += glm::distance(from, corner);
    from = corner;
  }
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) distance += glm::distance(from, slot.target);
  state.remainingDistance = distance;
  return state;
}

void NavCrowd::Update(float delta) {
  if (!_crowd || delta <= 0) return;
  for (int i : _active) {
    dtCrowdAgent* ag = _crowd->getEditableAgent(i);
    SlotOf(i).before = Vec(ag->npos);
    SampleAvoidanceOnlyWhenMoving(*ag);
  }
  _crowd->update(delta, nullptr);
  if (MixedPriorities()) EnforcePriorities(delta);
  // The velocity reported is the move actually made: an agent pressing against another stands still.
  for (int i : _active) {
    Slot& slot = SlotOf(i);
    slot.velocity = (Vec(_crowd->getAgent(i)->npos) - slot.before) / delta;
  }
}

void NavCrowd::ReplanAll() {
  if (!_crowd) return;
  for (int i : _active)
    if (SlotOf(i).hasTarget) SetTarget(i, SlotOf(i).target);
}

bool NavCrowd::MixedPriorities() const {
  int lowest = 100, highest = -1;
  for (int i : _active) {
    const int p = SlotOf(i).params.priority;
    lowest = std::min(lowest, p);
    highest = std::max(highest, p);
  }
  return highest > lowest;
}

// Detour parts every contact by moving both agents half way, whatever their priorities. Where
// the two differ that is undone: an agent that touched one of another priority goes back to
// where its own velocity took it, and the contacts are then settled again with the less
// important agent moving all the way and equals sharing, so nobody is pushed by a lesser one.
void NavCrowd::EnforcePriorities(float delta) {
  std::vector<int> walking;
  for (int i : _active)
    if (_crowd->getAgent(i)->state == DT_CROWDAGENT_STATE_WALKING) walking.push_back(i);
  UndoMixedPushes(walking, delta);
  SettleByPriority(walking);
}

int NavCrowd::Priority(int id) const { return SlotOf(id).params.priority; }

void NavCrowd::UndoMixedPushes(const std::vector<int>& walking, float delta) {
  auto unpushed = [&](int id) {
    return SlotOf(id).before + Vec(_crowd->getAgent(id)->vel) * delta;
  };
  std::vector<std::pair<int, glm::vec3>> restored;
  for (int id : walking) {
    const dtCrowdAgent* ag = _crowd->getAgent(id);
    const glm::vec3 own = unpushed(id);
    for (int n = 0; n < ag->nneis; ++n) {
      const int other = ag->neis[n].idx;
      const dtCrowdAgent* nei = _crowd->getAgent(other);
      if (nei->state != DT_CROWDAGENT_STATE_WALKING || Priority(other) == Priority(id)) continue;
      if (Distance2D(own, unpushed(other)) < ag->params.radius + nei->params.radius) {
        restored.emplace_back(id, own);
        break;
      }
    }
  }
  for (const auto& [id, point] : restored) SlideTo(id, point);
}

void NavCrowd::SettleByPriority(const std::vector<int>& walking) {
  constexpr int kIterations = 4;
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    bool moved = false;
    for (int id : walking) {
      const dtCrowdAgent* ag = _crowd->getAgent(id);
      glm::vec3 push(0);
      for (int n = 0; n < ag->nneis; ++n) {
        const int other = ag->neis[n].idx;
        const dtCrowdAgent* nei = _crowd->getAgent(other);
        if (nei->state != DT_CROWDAGENT_STATE_WALKING || Priority(id) < Priority(other)) continue;
        const float share = Priority(id) == Priority(other) ? 0.5f : 1.0f;
        const glm::vec3 away = Vec(ag->npos) - Vec(nei->npos);
        const float reach = ag->params.radius + nei->params.radius;
        const float distance = glm::length(glm::vec2(away.x, away.z));
        if (distance >= reach) continue;
        // Exactly on top of each other: opposite ways along x, decided by index.
        const glm::vec3 dir =
            distance > 1e-4f ? glm::vec3(away.x, 0, away.z) / distance : glm::vec3(id < other ? 1.0f : -1.0f, 0, 0);
        push += dir * ((reach - distance) * share);
      }
      if (push == glm::vec3(0)) continue;
      SlideTo(id, Vec(ag->npos) + push);
      moved = true;
    }
    if (!moved) break;
  }
}

void NavCrowd::SlideTo(int id, glm::vec3 point) {
  dtCrowdAgent* ag = _crowd->getEditableAgent(id);
  if (!ag->corridor.movePosition(&point.x, _mesh->Query(), _crowd->getFilter(ag->params.queryFilterType))) return;
  dtVcopy(ag->npos, ag->corridor.getPos());
}

}  // namespace engine
