#pragma once
// NavTileMesh (internal to engine/navigation): the tiled navigation mesh with its tile cache,
// so that box obstacles can be carved in and out at run time, and the query object over it.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavigationWorld.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

class NavTileMesh {
 public:
  NavTileMesh();
  ~NavTileMesh();
  NavTileMesh(const NavTileMesh&) = delete;
  NavTileMesh& operator=(const NavTileMesh&) = delete;

  // World triangles, three corners each. False, with a logged reason, when no mesh came out.
  bool Build(const std::vector<glm::vec3>& triangles, const NavigationWorld::Settings& settings);

  dtNavMesh* Mesh() const { return _navMesh; }
  dtNavMeshQuery* Query() const { return _query; }
  int PolygonCount() const;
  int TileCount() const { return _tileCount; }

  // Nearest mesh point inside the box; false if none.
  bool Nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const;
  bool PathCorners(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents, std::vector<glm::vec3>& corners) const;

  // Box obstacles turning about y; 0 when the cache is full. Changes wait for Flush.
  std::uint32_t AddBox(glm::vec3 center, glm::vec3 halfExtents, float yRadians);
  void Remove(std::uint32_t obstacle);
  // Rebuilds every tile that pending obstacle changes touch; true if any tile changed since the last call.
  bool Flush();
  // Counts the rebuilds: polygons and their references hold while it stays the same.
  std::uint64_t Revision() const { return _revision; }

 private:
  struct Parts;
  bool InitTileCache(const NavigationWorld::Settings& s);
  bool InitNavMesh(float tileWorld);
  bool BuildTileLayers(const std::vector<glm::vec3>& triangles, const NavigationWorld::Settings& s, int tx, int ty);

  std::unique_ptr<Parts> _parts;
  dtTileCache* _tileCache = nullptr;
  dtNavMesh* _navMesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  glm::vec3 _origin{0};
  int _tilesX = 0;
  int _tilesZ = 0;
  int _tileCount = 0;
  std::uint64_t _revision = 0;
};

}  // namespace engine
