#include "engine/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourPathCorridor.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/navigation/AvoidanceSampler.h"
#include "engine/navigation/CrowdAgent.h"
#include "engine/navigation/MeshPoints.h"
#include "engine/navigation/NavTileMesh.h"
#include "engine/navigation/NearestList.h"
#include "engine/navigation/NeighbourGrid.h"

namespace engine {
namespace {

static_assert(AvoidanceSampler::kMaxCircles == CrowdAgent::kMaxNeighbours, "every neighbour is avoided");
static_assert(NearestList::kMost == CrowdAgent::kMaxNeighbours);
// The grid hands out at most this many others round an agent, in its own order, and the
// nearest of those become the neighbours. In a dense heap that misses some who touch, and the
// heap stands calmer for it: with every nearest other found the horde parts far more
// completely, but a blocked agent shuffles twice as far a frame.
constexpr int kGridCandidates = 32;
constexpr int kGridItemsPerAgent = 4;  // an agent's square, no wider than a cell, touches at most four cells
constexpr int kMostAgents = 0xffff / kGridItemsPerAgent;  // the grid numbers its entries by 16 bits
constexpr float kTopologyCheckSeconds = 0.5f;  // how long a walking agent's path goes unchecked for shortcuts
constexpr int kPartingRounds = 4;
// How far, in its radii, an agent walking straight at its destination goes along the same
// polygons before its path's corners are found again (within twice that of the end, every step).
constexpr float kCornerRefreshInRadii = 0.5f;
constexpr float kPartingShare = 0.7f;  // of the overlap parted each round, so that pushes settle

using meshpoints::Distance2D;
using meshpoints::Vec;

AvoidanceWeights Weights(const NavAvoidance& avoidance) {
  AvoidanceWeights w;
  w.divisions = std::clamp(avoidance.divisions, 1, AvoidanceSampler::kMaxDivisions);
  w.rings = std::clamp(avoidance.rings, 1, AvoidanceSampler::kMaxRings);
  w.depth = std::clamp(avoidance.depth, 1, 10);
  return w;
}

}  // namespace

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd() = default;

bool NavCrowd::Init(NavTileMesh& mesh, int maxAgents, float maxAgentRadius, const NavAvoidance& avoidance) {
  _mesh = &mesh;
  _placementExtents = glm::vec3(2.0f, 1.5f, 2.0f) * maxAgentRadius;
  _gridCell = 3 * maxAgentRadius;
  _avoidance = avoidance;
  _filter = std::make_unique<dtQueryFilter>();
  _weights = Weights(avoidance);
  _agents.clear();
  _agents.resize(static_cast<std::size_t>(std::clamp(maxAgents, 1, kMostAgents)));
  _slots.assign(_agents.size(), Slot{});
  _grid = std::make_unique<NeighbourGrid>();
  _gridRoom = 0;
  FitGrid();
  _active.clear();
  _count = 0;
  _checkedRevision = mesh.Revision();
  return true;
}

bool NavCrowd::Valid(int id) const { return id >= 0 && id < Capacity() && AgentOf(id).active; }

// Room for the live agents' entries, grown by doubling and never shrunk.
void NavCrowd::FitGrid() {
  const int needed = std::max(64, static_cast<int>(_active.size()) * kGridItemsPerAgent);
  if (needed <= _gridRoom) return;
  int room = std::max(64, _gridRoom);
  while (room < needed) room *= 2;
  _gridRoom = std::min(room, kMostAgents * kGridItemsPerAgent);
}

// The lowest free index; a full crowd doubles (-1 past the most the grid can number).
int NavCrowd::FreeSlot() {
  if (_count == Capacity()) {
    if (Capacity() >= kMostAgents) return -1;
    _agents.resize(static_cast<std::size_t>(std::min(Capacity() * 2, kMostAgents)));
    _slots.resize(_agents.size());
  }
  for (std::size_t i = 0; i < _agents.size(); ++i)
    if (!_agents[i].active) return static_cast<int>(i);
  return -1;
}

int NavCrowd::Add(glm::vec3 onMesh, const NavAgentParams& params) {
  if (!_mesh) return -1;
  const int id = FreeSlot();
  if (id < 0) return -1;
  dtPolyRef ref = 0;
  glm::vec3 nearest = onMesh;
  if (dtStatusFailed(
          _mesh->Query()->findNearestPoly(&onMesh.x, &_placementExtents.x, _filter.get(), &ref, &nearest.x))) {
    nearest = onMesh;
    ref = 0;
  }
  AgentOf(id).Start(ref, nearest, params, params.radius * _avoidance.reachInRadii);
  SlotOf(id) = Slot{onMesh, nearest, glm::vec3(0), false};
  _active.insert(std::lower_bound(_active.begin(), _active.end(), id), id);
  ++_count;
  return id;
}

void NavCrowd::Remove(int id) {
  if (!Valid(id)) return;
  AgentOf(id).active = false;
  _active.erase(std::lower_bound(_active.begin(), _active.end(), id));
  --_count;
}

void NavCrowd::SetParams(int id, const NavAgentParams& params) {
  if (!Valid(id)) return;
  CrowdAgent& agent = AgentOf(id);
  agent.params = params;
  agent.reach = params.radius * _avoidance.reachInRadii;
}

bool NavCrowd::SetTarget(int id, glm::vec3 onMesh) {
  if (!Valid(id)) return false;
  dtPolyRef ref = 0;
  glm::vec3 nearest(0);
  _mesh->Query()->findNearestPoly(&onMesh.x, &_placementExtents.x, _filter.get(), &ref, &nearest.x);
  if (!ref) return false;
  AgentOf(id).Request(ref, nearest);
  Slot& slot = SlotOf(id);
  slot.target = nearest;
  slot.hasTarget = true;
  return true;
}

void NavCrowd::ClearTarget(int id) {
  if (!Valid(id)) return;
  AgentOf(id).ClearTarget();
  SlotOf(id).hasTarget = false;
}

void NavCrowd::Place(int id, glm::vec3 onMesh, PlaceMode mode) {
  if (!Valid(id)) return;
  CrowdAgent& agent = AgentOf(id);
  dtNavMeshQuery* query = _mesh->Query();
  const bool onValidPoly = mode == PlaceMode::Slide && agent.walking && agent.corridor->getPathCount() > 0 &&
                           query->isValidPolyRef(agent.corridor->getFirstPoly(), _filter.get());
  if (!onValidPoly || !agent.SlideTo(onMesh, *query, *_filter) || Distance2D(agent.position, onMesh) >= 1e-3f) {
    dtPolyRef ref = 0;
    glm::vec3 nearest(0);
    query->findNearestPoly(&onMesh.x, &_placementExtents.x, _filter.get(), &ref, &nearest.x);
    if (!ref) return;
    agent.Restart(ref, nearest);
    const Slot& slot = SlotOf(id);
    if (slot.hasTarget) SetTarget(id, slot.target);
  }
  if (mode == PlaceMode::Warp) {
    SlotOf(id).velocity = glm::vec3(0);
    agent.velocity = agent.planned = agent.wish = glm::vec3(0);
  }
}

NavAgentState NavCrowd::State(int id) const {
  NavAgentState state;
  if (!Valid(id)) return state;
  const CrowdAgent& agent = AgentOf(id);
  const Slot& slot = SlotOf(id);
  state.position = agent.position;
  state.velocity = slot.velocity;
  state.target = slot.target;
  state.hasTarget = slot.hasTarget;
  if (!slot.hasTarget) return state;
  state.pathPending = agent.target != CrowdTarget::Valid;
  if (state.pathPending || agent.cornerCount == 0) {
    state.remainingDistance = glm::distance(state.position, slot.target);
    return state;
  }
  float distance = 0;
  glm::vec3 from = state.position;
  for (int i = 0; i < agent.cornerCount; ++i) {
    const glm::vec3 corner = Vec(&agent.cornerVerts[i * 3]);
    distance += glm::distance(from, corner);
    from = corner;
  }
  if (!(agent.cornerFlags[agent.cornerCount - 1] & DT_STRAIGHTPATH_END)) distance += glm::distance(from, slot.target);
  state.remainingDistance = distance;
  return state;
}

void NavCrowd::Update(float delta) {
  if (!_mesh || delta <= 0) return;
  for (int i : _active) SlotOf(i).before = AgentOf(i).position;
  CheckPathsAfterMeshChange();
  PlanRequestedPaths();
  OptimizeOneTopology(delta);
  FindNeighboursAndWalls();
  dtNavMeshQuery& query = *_mesh->Query();
  for (int i : _active) {
    CrowdAgent& agent = AgentOf(i);
    if (!agent.walking || !agent.HasPath()) continue;
    agent.FindCorners(query, *_filter, agent.params.radius * kCornerRefreshInRadii);
    agent.Steer();
  }
  PlanVelocities();
  MoveAndNoteForParting(delta);
  PartContacts();
  // Each walking agent takes its parted position back as its corridor follows.
  for (const Parting& parting : _parting) {
    CrowdAgent& agent = AgentOf(parting.id);
    agent.position = glm::vec3(_parted[static_cast<std::size_t>(parting.id)]);
    agent.FollowMoves(query, *_filter);
  }
  if (MixedPriorities()) EnforcePriorities(delta);
  // The velocity reported is the move actually made: an agent pressing against another stands still.
  for (int i : _active) {
    Slot& slot = SlotOf(i);
    slot.velocity = (AgentOf(i).position - slot.before) / delta;
  }
}

void NavCrowd::ReplanAll() {
  if (!_mesh) return;
  for (int i : _active)
    if (SlotOf(i).hasTarget) SetTarget(i, SlotOf(i).target);
}

// Paths, walls and corners hold as long as the mesh does: only rebuilt tiles can take a
// polygon from under an agent or its path.
void NavCrowd::CheckPathsAfterMeshChange() {
  if (_mesh->Revision() == _checkedRevision) return;
  _checkedRevision = _mesh->Revision();
  for (int i : _active) {
    CrowdAgent& agent = AgentOf(i);
    if (agent.walking) agent.Recover(*_mesh->Query(), *_filter, _placementExtents);
  }
}

void NavCrowd::PlanRequestedPaths() {
  for (int i : _active) {
    CrowdAgent& agent = AgentOf(i);
    if (agent.walking && agent.target == CrowdTarget::Requested) agent.PlanPath(*_mesh->Query(), *_filter);
  }
}

// One walking agent a step, the one that waited longest, looks for a shorter way along its path
// (pushes and slides take it off the line it planned). Agents held at no speed wait.
void NavCrowd::OptimizeOneTopology(float delta) {
  CrowdAgent* longest = nullptr;
  for (int i : _active) {
    CrowdAgent& agent = AgentOf(i);
    if (!agent.walking || !agent.HasPath() || agent.params.maxSpeed == 0) continue;
    agent.sinceTopologyCheck += delta;
    if (agent.sinceTopologyCheck >= kTopologyCheckSeconds &&
        (!longest || agent.sinceTopologyCheck > longest->sinceTopologyCheck))
      longest = &agent;
  }
  if (longest) longest->OptimizeTopology(*_mesh->Query(), *_filter);
}

// The grid numbers agents by their place among the live ones.
void NavCrowd::FindNeighboursAndWalls() {
  FitGrid();
  _grid->Clear(_gridCell, _gridRoom);
  _placed.clear();
  for (std::size_t k = 0; k < _active.size(); ++k) {
    const CrowdAgent& agent = AgentOf(_active[k]);
    const glm::vec3 p = agent.position;
    const float r = agent.params.radius;
    _grid->Add(static_cast<std::uint16_t>(k), p.x - r, p.z - r, p.x + r, p.z + r);
    _placed.emplace_back(p, agent.params.height);
  }
  _grid->Build();
  for (std::size_t k = 0; k < _active.size(); ++k) {
    CrowdAgent& agent = AgentOf(_active[k]);
    if (!agent.walking) continue;
    agent.UpdateBoundary(*_mesh->Query(), *_filter);
    FindNeighbours(agent, k);
  }
}

// The nearest others within the agent's reach on the ground whose heights overlap its own.
// Every candidate is measured first, without branches, and the near ones are then put in the
// list in the grid's order.
void NavCrowd::FindNeighbours(CrowdAgent& agent, std::size_t place) {
  const glm::vec3 p = agent.position;
  const float reach = agent.reach;
  std::uint16_t found[kGridCandidates];
  const int count = _grid->Query(p.x - reach, p.z - reach, p.x + reach, p.z + reach, found, kGridCandidates);
  float distanceSquared[kGridCandidates];
  std::uint16_t near[kGridCandidates];
  int nearCount = 0;
  for (int k = 0; k < count; ++k) {
    const glm::vec4 other = _placed[found[k]];
    const glm::vec3 d = p - glm::vec3(other);
    distanceSquared[nearCount] = d.x * d.x + d.z * d.z;
    near[nearCount] = found[k];
    nearCount += (found[k] != place) & !(std::abs(d.y) >= (agent.params.height + other.w) * 0.5f) &
                 (distanceSquared[nearCount] <= reach * reach);
  }
  NearestList nearest;
  for (int k = 0; k < nearCount; ++k) nearest.Add(near[k], distanceSquared[k]);
  agent.neighbourCount = nearest.Count();
  for (int n = 0; n < nearest.Count(); ++n)
    agent.neighbours[n] = _active[nearest.Place(n)];
}

void NavCrowd::PlanVelocities() {
  for (int i : _active) {
    CrowdAgent& agent = AgentOf(i);
    if (agent.walking) PlanVelocity(agent);
  }
}

// The velocity nearest the wish that keeps clear of the neighbours (as they move now and wish
// to) and of the walls it faces. With nothing near to avoid the wish is the velocity (the
// sampling would only round it to its pattern); an agent held at no speed with no wish could
// get nothing but rest.
void NavCrowd::PlanVelocity(CrowdAgent& agent) {
  if (agent.Standing() || (agent.neighbourCount == 0 && agent.wallCount == 0)) {
    agent.planned = agent.wish;
    return;
  }
  AvoidanceSampler& sampler = _sampler;
  sampler.Reset();
  for (int n = 0; n < agent.neighbourCount; ++n) {
    const CrowdAgent& other = AgentOf(agent.neighbours[n]);
    sampler.AddCircle(other.position, other.params.radius, other.velocity, other.wish);
  }
  for (int s = 0; s < agent.wallCount; ++s) {
    const float* wall = agent.boundary->getSegment(s);
    if (dtTriArea2D(&agent.position.x, wall, wall + 3) < 0.0f) continue;  // behind it
    sampler.AddSegment(wall, wall + 3);
  }
  agent.planned =
      sampler.Sample(agent.position, agent.params.radius, agent.desiredSpeed, agent.velocity, agent.wish, _weights);
}

// The walking agents move by their velocities; every agent's position and radius are noted for
// the parting rounds, and the walking ones' neighbours.
void NavCrowd::MoveAndNoteForParting(float delta) {
  _parted.resize(_agents.size());
  _parting.clear();
  for (int id : _active) {
    CrowdAgent& agent = AgentOf(id);
    if (agent.walking) agent.Integrate(delta);
    _parted[static_cast<std::size_t>(id)] = glm::vec4(agent.position, agent.params.radius);
    if (!agent.walking) continue;
    Parting& parting = _parting.emplace_back();
    parting.id = id;
    parting.count = agent.neighbourCount;
    for (int n = 0; n < agent.neighbourCount; ++n) parting.others[n] = agent.neighbours[n];
  }
}

// Agents closer than their radii are moved apart, each by a share of the overlap with every
// neighbour it touches, over a few rounds. Two on the same spot part sideways to their wish.
// The rounds move the positions noted for them.
void NavCrowd::PartContacts() {
  for (int round = 0; round < kPartingRounds; ++round) {
    for (Parting& parting : _parting) parting.push = PushApart(parting);
    for (const Parting& parting : _parting) {
      glm::vec4& at = _parted[static_cast<std::size_t>(parting.id)];
      at.x += parting.push.x;
      at.y += parting.push.y;
      at.z += parting.push.z;
    }
  }
}

glm::vec3 NavCrowd::PushApart(const Parting& parting) const {
  const int id = parting.id;
  const glm::vec4 self = _parted[static_cast<std::size_t>(id)];
  glm::vec3 push(0);
  float touching = 0;
  for (int n = 0; n < parting.count; ++n) {
    const int otherId = parting.others[n];
    const glm::vec4 other = _parted[static_cast<std::size_t>(otherId)];
    glm::vec3 away = glm::vec3(self) - glm::vec3(other);
    away.y = 0;
    const float reach = self.w + other.w;
    float distance = away.x * away.x + away.z * away.z;
    if (distance > reach * reach) continue;
    distance = std::sqrt(distance);
    float share = 0.01f;
    if (distance < 0.0001f) {
      const glm::vec3 wish = AgentOf(id).wish;
      away = id > otherId ? glm::vec3(-wish.z, 0, wish.x) : glm::vec3(wish.z, 0, -wish.x);
    } else {
      share = (1.0f / distance) * ((reach - distance) * 0.5f) * kPartingShare;
    }
    push += away * share;
    touching += 1.0f;
  }
  if (touching > 0.0001f) push *= 1.0f / touching;
  return push;
}

bool NavCrowd::MixedPriorities() const {
  int lowest = 100, highest = -1;
  for (int i : _active) {
    const int p = AgentOf(i).params.priority;
    lowest = std::min(lowest, p);
    highest = std::max(highest, p);
  }
  return highest > lowest;
}

// The parting above moves both agents of a contact half way, whatever their priorities. Where
// the two differ that is undone: an agent that touched one of another priority goes back to
// where its own velocity took it, and the contacts are then settled again with the less
// important agent moving all the way and equals sharing, so nobody is pushed by a lesser one.
void NavCrowd::EnforcePriorities(float delta) {
  std::vector<int> walking;
  for (int i : _active)
    if (AgentOf(i).walking) walking.push_back(i);
  UndoMixedPushes(walking, delta);
  SettleByPriority(walking);
}

int NavCrowd::Priority(int id) const { return AgentOf(id).params.priority; }

void NavCrowd::UndoMixedPushes(const std::vector<int>& walking, float delta) {
  auto unpushed = [&](int id) { return SlotOf(id).before + AgentOf(id).velocity * delta; };
  std::vector<std::pair<int, glm::vec3>> restored;
  for (int id : walking) {
    const CrowdAgent& agent = AgentOf(id);
    const glm::vec3 own = unpushed(id);
    for (int n = 0; n < agent.neighbourCount; ++n) {
      const int other = agent.neighbours[n];
      const CrowdAgent& neighbour = AgentOf(other);
      if (!neighbour.walking || Priority(other) == Priority(id)) continue;
      if (Distance2D(own, unpushed(other)) < agent.params.radius + neighbour.params.radius) {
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
      const CrowdAgent& agent = AgentOf(id);
      glm::vec3 push(0);
      for (int n = 0; n < agent.neighbourCount; ++n) {
        const int other = agent.neighbours[n];
        const CrowdAgent& neighbour = AgentOf(other);
        if (!neighbour.walking || Priority(id) < Priority(other)) continue;
        const float share = Priority(id) == Priority(other) ? 0.5f : 1.0f;
        const glm::vec3 away = agent.position - neighbour.position;
        const float reach = agent.params.radius + neighbour.params.radius;
        const float distance = glm::length(glm::vec2(away.x, away.z));
        if (distance >= reach) continue;
        // Exactly on top of each other: opposite ways along x, decided by index.
        const glm::vec3 dir =
            distance > 1e-4f ? glm::vec3(away.x, 0, away.z) / distance : glm::vec3(id < other ? 1.0f : -1.0f, 0, 0);
        push += dir * ((reach - distance) * share);
      }
      if (push == glm::vec3(0)) continue;
      SlideTo(id, agent.position + push);
      moved = true;
    }
    if (!moved) break;
  }
}

void NavCrowd::SlideTo(int id, glm::vec3 point) { AgentOf(id).SlideTo(point, *_mesh->Query(), *_filter); }

}  // namespace engine
