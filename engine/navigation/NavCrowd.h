#pragma once
// NavCrowd (internal to engine/navigation): the crowd of agents walking on a NavTileMesh. Each
// step plans the paths asked for, finds every agent's neighbours and walls, steers it along its
// path, picks a velocity that avoids the others, parts contacts and moves the agents along the
// mesh; avoidance priorities are layered on top of that symmetric parting. Positions here are
// the mesh's own (heights as the mesh reports them).
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/AvoidanceSampler.h"
#include "engine/navigation/CrowdAgent.h"
#include "engine/navigation/NavAgentParams.h"
#include "engine/navigation/NavigationWorld.h"

class dtQueryFilter;

namespace engine {

class NavTileMesh;
class NeighbourGrid;

// Slide: a move the agent could walk keeps its path and velocity (a transform moved by a tween).
// Warp: the agent starts over there, at rest, and plans again.
enum class PlaceMode { Slide, Warp };

struct NavAgentState {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  glm::vec3 target{0};
  float remainingDistance = 0;
  bool hasTarget = false;
  bool pathPending = false;
};

class NavCrowd {
 public:
  NavCrowd();
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // `maxAgents` is the first capacity: a full crowd doubles it as the next agent joins.
  // `maxAgentRadius` sizes the box that puts agents and destinations on the mesh.
  bool Init(NavTileMesh& mesh, int maxAgents, float maxAgentRadius, const NavAvoidance& avoidance = {});

  // At a point on the mesh; -1 only when the crowd could not grow.
  int Add(glm::vec3 onMesh, const NavAgentParams& params);
  void Remove(int id);
  void SetParams(int id, const NavAgentParams& params);
  bool SetTarget(int id, glm::vec3 onMesh);
  void ClearTarget(int id);
  void Place(int id, glm::vec3 onMesh, PlaceMode mode);
  NavAgentState State(int id) const;
  int Count() const { return _count; }
  int Capacity() const { return static_cast<int>(_agents.size()); }

  void Update(float delta);
  // The mesh changed under the paths: every agent with a target plans again.
  void ReplanAll();

 private:
  struct Slot {
    glm::vec3 target{0};
    glm::vec3 before{0};    // position when the last update began
    glm::vec3 velocity{0};  // the move the last update made, per second
    bool hasTarget = false;
  };

  // A walking agent in the parting rounds: its neighbours and this round's push.
  struct Parting {
    int id = 0;
    int count = 0;
    int others[CrowdAgent::kMaxNeighbours] = {};
    glm::vec3 push{0};
  };

  bool Valid(int id) const;
  int FreeSlot();
  // Room in the grid for the live agents.
  void FitGrid();
  CrowdAgent& AgentOf(int id) { return _agents[static_cast<std::size_t>(id)]; }
  const CrowdAgent& AgentOf(int id) const { return _agents[static_cast<std::size_t>(id)]; }
  Slot& SlotOf(int id) { return _slots[static_cast<std::size_t>(id)]; }
  const Slot& SlotOf(int id) const { return _slots[static_cast<std::size_t>(id)]; }

  void CheckPathsAfterMeshChange();
  void PlanRequestedPaths();
  void OptimizeOneTopology(float delta);
  void FindNeighboursAndWalls();
  // `place`: the agent's among `_active`, its number in the grid.
  void FindNeighbours(CrowdAgent& agent, std::size_t place);
  void PlanVelocities();
  void PlanVelocity(CrowdAgent& agent);
  void MoveAndNoteForParting(float delta);
  void PartContacts();
  // A walking agent's share of parting from the neighbours it touches, this round.
  glm::vec3 PushApart(const Parting& parting) const;

  bool MixedPriorities() const;
  void EnforcePriorities(float delta);
  int Priority(int id) const;
  void UndoMixedPushes(const std::vector<int>& walking, float delta);
  void SettleByPriority(const std::vector<int>& walking);
  void SlideTo(int id, glm::vec3 point);

  NavTileMesh* _mesh = nullptr;
  glm::vec3 _placementExtents{0};
  NavAvoidance _avoidance;
  std::unique_ptr<dtQueryFilter> _filter;
  AvoidanceSampler _sampler;
  AvoidanceWeights _weights;
  std::unique_ptr<NeighbourGrid> _grid;
  int _gridRoom = 0;  // entries the grid holds
  float _gridCell = 0;
  std::vector<glm::vec4> _placed;  // each live agent's position and height, in `_active`'s order
  std::vector<glm::vec4> _parted;  // by id: position and radius while contacts are parted
  std::vector<Parting> _parting;  // the walking agents, in `_active`'s order
  std::vector<CrowdAgent> _agents;  // by id, side by side for the walks over neighbours
  std::vector<Slot> _slots;
  std::vector<int> _active;  // ids of the live agents, ascending: the only ones walked
  int _count = 0;
  std::uint64_t _checkedRevision = 0;  // the mesh's revision the paths were last checked against
};

}  // namespace engine
