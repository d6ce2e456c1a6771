// Navigation world: design notes.
//
// Requirements. One walkable mesh per scene, built from the ground the scene's NavMeshSources
// describe; box obstacles that open and close at run time (the castle's obstacle opens when the
// base falls); any number of agents (the crowd doubles when full) that walk to destinations, avoid each other by priority, can be
// held in place, and follow their transform when a tween or code moves it.
//
// Assumptions. The battlefield is small and mostly flat (about 40 x 60), so the mesh is a dozen
// tiles and an obstacle change rebuilds a few of them in well under a millisecond. Every call
// comes from the game loop's one thread.
//
// Algorithm. Build (the scene's first frame, or on demand): the ground's world triangles are
// rasterised tile by tile into heightfield layers that a DetourTileCache keeps; navigation tiles
// are made from those layers with the obstacles stamped in. The mesh is used for the scene it was
// built in only: a scene load drops it and the next first frame builds again. A box goes into
// the tile cache as pieces of at most half a tile, as the cache lets one obstacle touch only a
// few tiles. An obstacle change rebuilds its tiles at once rather than over the next frames, so
// that a destination set in the same call chain already sees the opening, and every agent with
// a target plans again.
// Step (Stage::Navigation, scaled delta): each agent first checks its transform; if something else
// moved it, the crowd agent goes there (a slide along the mesh keeps its path). Its settings go
// to the crowd, which then steps its live agents itself (NavCrowd, over the Detour library's
// corridor, local boundary, proximity grid and avoidance sampling): paths asked for are found at
// once (the mesh is a few dozen polygons), paths and walls are checked again only when tiles were
// rebuilt, corners only when the agent moved on, and the avoidance samples only for an agent with
// others or walls near it that is not held at no speed. Priorities are enforced (see NavCrowd),
// and each agent writes its transform unless it was moved from outside this frame, so a jump
// keeps its height. The velocity reported is the move the step made, pushes included.
// A delta of 0 (time scale 0) runs no crowd update: the crowd stands still.
// The crowd steps every frame: stepping it every second frame with twice the time halves its
// cost and changes neither the crossing nor the pressing (the navigation benchmark), but every
// walking enemy would stand still on every other frame of a 60 Hz screen.
//
// Data. Raw pointers to the live sources, agents and obstacles: each registers when enabled and
// leaves when disabled, which the engine guarantees before destruction. The crowd's agent index
// lives in NavAgent, the tile cache's obstacle pieces in NavObstacle. Flat ground is rasterised half
// a cell below the mesh's surface; points handed to the game are lowered by that much.
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavTileMesh.h"

namespace engine {

NavigationWorld::NavigationWorld(Engine& engine) : _engine(engine) {
  _hook = engine.AddHook(Stage::Navigation, [this](float delta) { Step(delta); });
  _sceneListener = engine.Scenes().sceneLoaded.Subscribe([this](Scene& scene) { OnSceneLoaded(scene); });
}

NavigationWorld::~NavigationWorld() {
  _engine.RemoveHook(_hook);
  _engine.Scenes().sceneLoaded.Unsubscribe(_sceneListener);
}

void NavigationWorld::SetSettings(const Settings& settings) { _settings = settings; }

bool NavigationWorld::IsBuilt() const { return _crowd != nullptr; }

int NavigationWorld::PolygonCount() const { return _mesh ? _mesh->PolygonCount() : 0; }

int NavigationWorld::TileCount() const { return _mesh ? _mesh->TileCount() : 0; }

int NavigationWorld::CrowdAgentCount() const { return _crowd ? _crowd->Count() : 0; }

void NavigationWorld::OnSceneLoaded(Scene&) {
  for (NavAgent* agent : _agents) agent->_crowdId = -1;
  for (NavObstacle* obstacle : _obstacles) obstacle->_carved.clear();
  _crowd.reset();
  _mesh.reset();
  _needsBuild = true;
}

bool NavigationWorld::MeshIsCurrent() const { return _crowd && _builtFor == _engine.Scenes().ActiveScene(); }

void NavigationWorld::BuildIfNeeded() {
  if ((_needsBuild || (_crowd && !MeshIsCurrent())) && !_sources.empty()) Build();
}

bool NavigationWorld::Build() {
  const auto started = std::chrono::steady_clock::now();
  _needsBuild = false;
  _builtFor = _engine.Scenes().ActiveScene();
  for (NavAgent* agent : _agents) agent->_crowdId = -1;
  for (NavObstacle* obstacle : _obstacles) obstacle->_carved.clear();
  _crowd.reset();
  _mesh.reset();

  std::vector<glm::vec3> triangles;
  for (NavMeshSource* source : _sources) source->CollectWorldTriangles(triangles);
  if (triangles.empty()) {
    Log::Warning("Navigation mesh not built: no active NavMeshSource has any ground");
    return false;
  }
  auto mesh = std::make_unique<NavTileMesh>();
  if (!mesh->Build(triangles, _settings)) {
    Log::Warning("Navigation mesh not built: {} ground triangles gave no walkable polygon", triangles.size() / 3);
    return false;
  }
  auto crowd = std::make_unique<NavCrowd>();
  if (!crowd->Init(*mesh, _settings.maxAgents, _settings.maxAgentRadius, _settings.avoidance)) {
    Log::Error("Navigation mesh not built: a crowd of {} agents could not be set up", _settings.maxAgents);
    return false;
  }
  _mesh = std::move(mesh);
  _crowd = std::move(crowd);
  _meshHeight = 0.5f * _settings.cellHeight;
  for (NavObstacle* obstacle : _obstacles) Carve(*obstacle);
  _mesh->Flush();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  Log::Info("Navigation mesh built in {:.1f} ms: {} polygons in {} tiles", ms, PolygonCount(), TileCount());
  for (std::size_t i = 0; i < _agents.size(); ++i) _agents[i]->Join(*this, true);
  return true;
}

void NavigationWorld::Step(float delta) {
  BuildIfNeeded();
  if (!_crowd) return;
  SyncObstacles();
  for (std::size_t i = 0; i < _agents.size(); ++i) _agents[i]->BeforeStep(*this);
  _crowdPlaceFreed = false;
  _crowd->Update(delta);
  for (std::size_t i = 0; i < _agents.size(); ++i) _agents[i]->AfterStep(*this, delta);
}

bool NavigationWorld::SamplePosition(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const {
  glm::vec3 found(0);
  if (!_mesh || !_mesh->Nearest(ToMesh(point), halfExtents, found)) return false;
  onMesh = FromMesh(found);
  return true;
}

bool NavigationWorld::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!_mesh || !_mesh->PathCorners(ToMesh(from), ToMesh(to), _settings.placementExtents, corners)) return false;
  for (glm::vec3& corner : corners) corner = FromMesh(corner);
  return true;
}

bool NavigationWorld::Snap(glm::vec3 world, glm::vec3& onMesh) const {
  return _mesh && _mesh->Nearest(ToMesh(world), _settings.placementExtents, onMesh);
}

bool NavigationWorld::SnapDestination(glm::vec3 world, glm::vec3& onMesh) const {
  if (!_mesh) return false;
  glm::vec3 extents = _settings.placementExtents;
  for (;;) {
    if (_mesh->Nearest(ToMesh(world), extents, onMesh)) return true;
    if (extents.x >= _settings.destinationReach && extents.z >= _settings.destinationReach) return false;
    extents.x = std::min(extents.x * 2, _settings.destinationReach);
    extents.z = std::min(extents.z * 2, _settings.destinationReach);
  }
}

glm::vec3 NavigationWorld::FromMesh(glm::vec3 onMesh) const { return onMesh - glm::vec3(0, _meshHeight, 0); }

glm::vec3 NavigationWorld::ToMesh(glm::vec3 world) const { return world + glm::vec3(0, _meshHeight, 0); }

void NavigationWorld::Register(NavMeshSource& source) { _sources.push_back(&source); }

void NavigationWorld::Unregister(NavMeshSource& source) { std::erase(_sources, &source); }

void NavigationWorld::Register(NavAgent& agent) {
  _agents.push_back(&agent);
  // An agent of a newly loaded scene waits for that scene's mesh.
  if (MeshIsCurrent()) agent.Join(*this, false);
}

void NavigationWorld::Unregister(NavAgent& agent) {
  _crowdPlaceFreed |= agent.IsOnNavMesh();
  agent.Leave(*this);
  std::erase(_agents, &agent);
}

void NavigationWorld::Register(NavObstacle& obstacle) {
  _obstacles.push_back(&obstacle);
  ObstacleChanged(obstacle);
}

void NavigationWorld::Unregister(NavObstacle& obstacle) {
  ObstacleChanged(obstacle);
  std::erase(_obstacles, &obstacle);
}

void NavigationWorld::ObstacleChanged(NavObstacle& obstacle) {
  if (!MeshIsCurrent()) return;
  Carve(obstacle);
  if (_mesh->Flush()) _crowd->ReplanAll();
}

void NavigationWorld::SyncObstacles() {
  bool moved = false;
  for (NavObstacle* obstacle : _obstacles)
    if (obstacle->IsCarved() && obstacle->GetTransform().Version() != obstacle->_carvedVersion) {
      Carve(*obstacle);
      moved = true;
    }
  if (moved && _mesh->Flush()) _crowd->ReplanAll();
}

// The tile cache lets one obstacle touch only a few tiles, so a box is cut into pieces no
// longer than half a tile; turned any way, a piece then touches at most four.
void NavigationWorld::Carve(NavObstacle& obstacle) {
  for (std::uint32_t piece : obstacle._carved) _mesh->Remove(piece);
  obstacle._carved.clear();
  obstacle._carvedVersion = obstacle.GetTransform().Version();
  if (!obstacle.IsActiveAndEnabled() || !obstacle._carving) return;
  const NavObstacle::Box box = obstacle.WorldBox();
  const glm::vec3 half = box.halfSize + glm::vec3(_settings.agentRadius, 0, _settings.agentRadius);
  const float longest = 0.5f * static_cast<float>(_settings.tileSize) * _settings.cellSize;
  const int across = std::max(1, static_cast<int>(std::ceil(2 * half.x / longest)));
  const int along = std::max(1, static_cast<int>(std::ceil(2 * half.z / longest)));
  const glm::vec3 pieceHalf(half.x / static_cast<float>(across), half.y, half.z / static_cast<float>(along));
  for (int i = 0; i < across; ++i)
    for (int k = 0; k < along; ++k) {
      const float x = -half.x + pieceHalf.x * static_cast<float>(2 * i + 1);
      const float z = -half.z + pieceHalf.z * static_cast<float>(2 * k + 1);
      const std::uint32_t piece =
          _mesh->AddBox(ToMesh(box.center + box.right * x + box.forward * z), pieceHalf, box.yRadians);
      if (!piece) {
        Log::Warning(
            "NavObstacle on \"{}\": the navigation mesh holds no more than {} obstacle pieces; "
            "not carved",
            obstacle.GetSceneObject().Name(), _settings.maxObstacles);
        for (std::uint32_t placed : obstacle._carved) _mesh->Remove(placed);
        obstacle._carved.clear();
        return;
      }
      obstacle._carved.push_back(piece);
    }
}

}  // namespace engine
