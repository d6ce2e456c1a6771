#pragma once
// CrowdAgent (internal to engine/navigation): one agent of NavCrowd. Its corridor follows its
// path polygon by polygon, its boundary holds the walls near it, and each step it finds the
// path's next corners, steers towards them and takes the velocity the avoidance picked.
// Points are the mesh's own.
#include <memory>

#include <glm/glm.hpp>

#include "engine/navigation/NavAgentParams.h"

class dtLocalBoundary;
class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace engine {

using NavPolyRef = unsigned int;  // the mesh's polygon reference

// Requested: a destination waits for its path, planned at the start of the next step.
// Failed: no path at all leads from where the agent stands.
enum class CrowdTarget : unsigned char { None, Requested, Valid, Failed };

class alignas(64) CrowdAgent {
 public:
  static constexpr int kMaxCorners = 4;
  static constexpr int kMaxNeighbours = 6;
  static constexpr int kMaxPath = 256;

  CrowdAgent();
  ~CrowdAgent();
  CrowdAgent(CrowdAgent&&) noexcept;
  CrowdAgent& operator=(CrowdAgent&&) noexcept;

  // On `ref` at `at`, at rest, with no destination (its corridor is made the first time).
  void Start(NavPolyRef ref, glm::vec3 at, const NavAgentParams& params, float reach);
  // The next step plans a path to the point on `ref`.
  void Request(NavPolyRef ref, glm::vec3 point);
  void ClearTarget();
  void PlanPath(dtNavMeshQuery& query, const dtQueryFilter& filter);
  // Back on the mesh after the tiles under it were rebuilt; false: no mesh near it any more.
  bool Recover(dtNavMeshQuery& query, const dtQueryFilter& filter, glm::vec3 halfExtents);
  void OptimizeTopology(dtNavMeshQuery& query, const dtQueryFilter& filter);
  void UpdateBoundary(dtNavMeshQuery& query, const dtQueryFilter& filter);
  // `refresh`: how far the agent may move along the same polygons before its corners are found again.
  void FindCorners(dtNavMeshQuery& query, const dtQueryFilter& filter, float refresh);
  void Steer();
  void Integrate(float delta);
  // Slides the corridor to `point` along the mesh; the agent stands where the mesh let it.
  bool SlideTo(glm::vec3 point, dtNavMeshQuery& query, const dtQueryFilter& filter);
  // After the step's moves: the corridor goes where the agent was moved.
  void FollowMoves(dtNavMeshQuery& query, const dtQueryFilter& filter);
  // Placed anew: the corridor starts over on `ref`.
  void Restart(NavPolyRef ref, glm::vec3 at);
  // Held at no speed with no wish: the avoidance could give it nothing but rest.
  bool Standing() const;
  bool HasPath() const { return target == CrowdTarget::Valid || target == CrowdTarget::Failed; }

  // The first cache line holds what the step's walks over every agent read and what the others'
  // avoidance reads of it; the second what its own neighbour search, avoidance and parting use;
  // the third and fourth its corners and what it keeps of its corridor and walls.
  bool active = false;
  bool walking = false;  // on the mesh; an agent the mesh lost stands where it was
  CrowdTarget target = CrowdTarget::None;
  NavAgentParams params;
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  glm::vec3 wish{0};  // where the path's corners lead, at the speed it may go
  float sinceTopologyCheck = 0;

  glm::vec3 planned{0};  // the avoidance's choice
  float desiredSpeed = 0;
  float reach = 0;  // how far it looks for others and walls
  int neighbourCount = 0;
  int neighbours[kMaxNeighbours] = {};  // ids, nearest first
  int wallCount = 0;  // the boundary's walls
  std::unique_ptr<dtPathCorridor> corridor;

  std::unique_ptr<dtLocalBoundary> boundary;
  float cornerVerts[kMaxCorners * 3] = {};
  unsigned char cornerFlags[kMaxCorners] = {};
  int cornerCount = 0;

 private:
  // The corridor or the boundary changed: what the step reads of them every time is noted
  // beside the agent, so that they are looked at only where they are used.
  void NotePath();
  void NoteWalls();

  NavPolyRef _pathFirst = 0;  // the corridor's first polygon, its length and position
  int _pathCount = 0;
  glm::vec3 _pathAt{0};
  glm::vec3 _wallsAt{0};  // where the walls were found
  // The corners were found on the corridor's polygons as they are now, from `_cornersAt`.
  bool _cornersCurrent = false;
  glm::vec3 _cornersAt{0};
  NavPolyRef _cornersFirst = 0;
  int _cornersPathCount = 0;

 public:
  // Beyond the lines the step reads of every agent.
  NavPolyRef cornerPolys[kMaxCorners] = {};
  NavPolyRef targetRef = 0;
  glm::vec3 targetPoint{0};
};

}  // namespace engine
