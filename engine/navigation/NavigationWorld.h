#pragma once
// NavigationWorld: the scene's navigation mesh, the crowd that walks on it and the obstacles
// carved into it. One per engine (engine.Service<NavigationWorld>()); it builds the mesh from
// the active NavMeshSources once per scene and steps the crowd at Stage::Navigation.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineService.h"

namespace engine {

class Engine;
class NavAgent;
class NavCrowd;
class NavMeshSource;
class NavObstacle;
class NavTileMesh;
class Scene;

// How finely each agent samples the velocities around its wish when others are near (the
// crowd's adaptive sampling: directions per ring, rings, refinements). bench/navigation weighs
// the settings' quality against their cost.
struct NavAvoidance {
  int divisions = 5;
  int rings = 2;
  int depth = 1;
  // How far round itself, in its own radii, an agent looks for others and for walls to steer
  // round. The crowd takes the first 32 others it finds in the grid cells round that reach, and
  // steers and parts contacts by the nearest 6 of those: in a dense horde a look of 5 radii
  // finds more than 32 for nearly half the agents, which then miss some they touch.
  float reachInRadii = 3.5f;
};

class NavigationWorld : public EngineService {
 public:
  // Sized for the battlefield: enemies of radius 0.4-0.6 and height 2 on a field of about 40 x 60.
  struct Settings {
    float agentRadius = 0.5f;  // the mesh keeps this far from edges and obstacles
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    int tileSize = 64;  // cells along a tile's side
    int maxAgents = 512;  // the crowd's first capacity; it doubles whenever an agent finds it full
    int maxObstacles = 256;  // box pieces: a box is cut into pieces of at most half a tile
    float maxAgentRadius = 1.0f;
    glm::vec3 placementExtents{2.0f, 4.0f, 2.0f};  // half size of the box that snaps agents onto the mesh
    float destinationReach = 16.0f;  // how far an off-mesh destination looks for the nearest walkable point
    // Weighed in the navigation benchmark: at this reach the samplings press the horde about
    // alike, finer ones for two to three times the cost, and cheaper ones (one ring) shuffle a
    // blocked agent more (against the gate, in the heap) where this one stands. A reach of 3.5
    // radii presses the horde a fifth as much as 5 did, crosses the field sooner and costs less;
    // at 3 the crowd pushes an attacker into the guard it fights, at 2.5 more than a tenth of
    // the horde is short of the far line after 30 s.
    NavAvoidance avoidance;
  };

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;

  // Applies at the next build.
  void SetSettings(const Settings& settings);
  const Settings& GetSettings() const { return _settings; }

  // Rebuilds now from every active NavMeshSource; agents and obstacles carry over. False: nothing walkable.
  bool Build();
  bool IsBuilt() const;
  int PolygonCount() const;
  int TileCount() const;
  // Agents walking in the crowd (enabled, active and on the mesh).
  int CrowdAgentCount() const;

  // The nearest point of the mesh inside the box around `point`; false if there is none.
  bool SamplePosition(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const;
  // Corners of the shortest path, both ends included; false unless the path reaches `to`.
  bool FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;

  // One crowd step; the engine calls it at Stage::Navigation with the scaled delta.
  void Step(float delta);

 private:
  friend class NavAgent;
  friend class NavObstacle;
  friend class NavMeshSource;

  void OnSceneLoaded(Scene& scene);
  void BuildIfNeeded();
  void Register(NavMeshSource& source);
  void Unregister(NavMeshSource& source);
  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  void Register(NavObstacle& obstacle);
  void Unregister(NavObstacle& obstacle);
  // Carving changed: rebuilds the touched tiles at once, so paths asked for next see it.
  void ObstacleChanged(NavObstacle& obstacle);
  void SyncObstacles();
  // Cuts the obstacle into the mesh as it now stands (or takes it out); applied at the next flush.
  void Carve(NavObstacle& obstacle);
  // Built, and for the scene now active.
  bool MeshIsCurrent() const;
  NavCrowd* Crowd() const { return _crowd.get(); }
  NavTileMesh* Mesh() const { return _mesh.get(); }
  // The mesh point nearest a world point, inside the placement box; false if none.
  bool Snap(glm::vec3 world, glm::vec3& onMesh) const;
  // As Snap, widening the box up to destinationReach.
  bool SnapDestination(glm::vec3 world, glm::vec3& onMesh) const;
  // The mesh sits a little above the ground it was built from.
  glm::vec3 FromMesh(glm::vec3 onMesh) const;
  glm::vec3 ToMesh(glm::vec3 world) const;

  Engine& _engine;
  Settings _settings;
  const Scene* _builtFor = nullptr;
  std::unique_ptr<NavTileMesh> _mesh;
  std::unique_ptr<NavCrowd> _crowd;
  std::vector<NavMeshSource*> _sources;
  std::vector<NavAgent*> _agents;
  std::vector<NavObstacle*> _obstacles;
  std::uint64_t _hook = 0;
  std::uint64_t _sceneListener = 0;
  float _meshHeight = 0;
  bool _crowdPlaceFreed =
      false;  // inert agents turned away by a full crowd try again  // how far the built mesh sits above its ground
  bool _needsBuild = true;
};

}  // namespace engine
