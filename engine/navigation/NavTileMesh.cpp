/*
 * Builds a tiled Detour navigation mesh from world triangles, answers nearest-point and path
 * queries on it, and carves boxes in and out. Build checks the settings, sizes the tile grid, sets
 * up the cache and the mesh, has BuildTileLayers store the heightfield layers of each tile in the
 * cache, then makes navigation tiles from them. Later changes start from those stored layers, so
 * the ground is not rasterised again. AddBox and Remove only queue requests; Flush applies them
 * and raises the revision, after which polygon references held elsewhere may be stale.
 */
#include "engine/navigation/NavTileMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Obstacle references leave this class as plain 32-bit integers, which keeps Detour's types out of
// the header; the cast must not lose bits.
static_assert(sizeof(dtObstacleRef) == sizeof(std::uint32_t));

// Sizes both the cache and the mesh, and BuildTileLayers stores no more layers than this, so the
// three must agree. With 16384 slots it leaves room for 4096 tiles.
constexpr int kMaxLayersPerTile = 4;
// A polygon reference holds 22 bits for the tile and polygon indices together; 14 of them for tiles.
constexpr double kMostTileSlots = 1 << 14;
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolys = 512;
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned char kGroundArea = 0;
// Each queued change may touch four tiles and the cache rebuilds at most 64 tiles per batch.
constexpr int kChangesPerFlush = 16;

// Tiles stay small in memory already; they are kept as they are.
struct PassThroughCompressor final : dtTileCacheCompressor {
  // The data is copied unchanged, so the packed size is exactly the input size.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Every walkable polygon becomes plain ground that the default filter walks on.
struct GroundFlags final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      // Read before the next line overwrites the area, or the test would look at the new value. A
      // polygon left with no flags is refused by the default filter.
      const bool walkable = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA;
      polyAreas[i] = kGroundArea;
      polyFlags[i] = walkable ? kWalkFlag : 0;
    }
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
struct LayerSetDeleter {
  void operator()(rcHeightfieldLayerSet* l) const { rcFreeHeightfieldLayerSet(l); }
};

// Rounds up to a power of two: 48 gives 64, while 0 and 1 give 1. Build caps the tile slots at
// 16384, far below the point where the shift would overflow.
unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Rounds up as well: 64 gives 6 and 65 gives 7.
unsigned Log2(unsigned v) {
  unsigned bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

rcConfig MakeConfig(const NavigationWorld::Settings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding is on the strict side: headroom goes up and climb goes down. With cells 0.3 high, a
  // height of 2.0 needs 7 cells and a climb of 0.5 allows 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  // The small offset absorbs float error in the division: a ratio of 3.00001 stays at 3 cells
  // instead of becoming 4.
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // Erosion and the ledge filter need to see past the tile's edge, or every tile seam would look
  // like the end of the ground. A radius of 2 cells gives a border of 5, so a 64-cell tile is
  // rasterised as 74 x 74; the border is cut off again when the layers are made.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  return cfg;
}

bool SettingsUsable(const NavigationWorld::Settings& s) {
  // Finite too: the cell counts made from them are ints.
  const bool finite = std::isfinite(s.cellSize) && std::isfinite(s.cellHeight) && std::isfinite(s.agentHeight) &&
                      std::isfinite(s.agentRadius) && std::isfinite(s.agentMaxClimb) && std::isfinite(s.agentMaxSlope);
  const bool positive = s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 &&
                        s.agentMaxClimb >= 0 && s.maxObstacles > 0;
  if (!finite || !positive) return false;
  // Matches the border in MakeConfig, or exceeds it by one cell where the small offset there
  // matters, so the check errs on the strict side.
  const float border = std::ceil(s.agentRadius / s.cellSize) + 3;
  // Layers store their size in a byte.
  return s.tileSize >= 8 && static_cast<float>(s.tileSize) + 2 * border <= 255;
}

}  // namespace

// The tile cache keeps pointers to the compressor, allocator and mesh process, so these must live
// as long as it does.
struct NavTileMesh::Parts {
  PassThroughCompressor compressor;
  dtTileCacheAlloc allocator;
  GroundFlags meshProcess;
  dtQueryFilter filter;
  rcContext context{false};
  // Requests queued since the last flush; AddBox and Remove flush first once this reaches
  // kChangesPerFlush.
  int pendingChanges = 0;
  bool changed = false;  // tiles rebuilt since Flush last reported
};

NavTileMesh::NavTileMesh() : _parts(std::make_unique<Parts>()) {}

NavTileMesh::~NavTileMesh() {
  // The three free functions accept null, so a build that stopped halfway is cleaned up too.
  // _parts is destroyed after this body, so the cache goes before the helpers it points to.
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_navMesh);
  dtFreeTileCache(_tileCache);
}

bool NavTileMesh::Build(const std::vector<glm::vec3>& triangles, const NavigationWorld::Settings& s) {
  if (!SettingsUsable(s)) {
    Log::Error("Navigation mesh not built: unusable settings (cell {} x {}, tile {}, agent radius {})", s.cellSize,
               s.cellHeight, s.tileSize, s.agentRadius);
    return false;
  }
  glm::vec3 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& v : triangles) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Half a cell below the lowest ground, so that flat ground lands mid-cell and its height is known.
  _origin = {lo.x, lo.y - 0.5f * s.cellHeight, lo.z};
  const float tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
  // Counted in double and checked before any int holds it: a ground of huge (or no) extent
  // would overflow the tile count.
  const double tilesX = std::max(1.0, std::ceil(static_cast<double>(hi.x - lo.x) / tileWorld));
  // Ground 60 long with tiles of 19.2 needs 3.125 tiles, so 4 are made; ground with no extent
  // along an axis still gets one.
  const double tilesZ = std::max(1.0, std::ceil(static_cast<double>(hi.z - lo.z) / tileWorld));
  // At four layers per tile, a 64 x 64 grid just fits and 64 x 65 is refused.
  if (!(tilesX * tilesZ * kMaxLayersPerTile <= kMostTileSlots)) {
    Log::Error(
        "Navigation mesh not built: the ground spans {} x {} units, {} x {} tiles, more than {} tiles; "
        "use a smaller ground or larger cells or tiles",
        hi.x - lo.x, hi.z - lo.z, tilesX, tilesZ, kMostTileSlots / kMaxLayersPerTile);
    return false;
  }
  _tilesX = static_cast<int>(tilesX);
  _tilesZ = static_cast<int>(tilesZ);
  // Set before the two Init calls, as both size their storage from it.
  _tileCount = _tilesX * _tilesZ;
  // The cache comes first, but both must exist before any layer is stored or any navigation tile
  // is made.
  if (!InitTileCache(s) || !InitNavMesh(tileWorld)) return false;

  for (int tz = 0; tz < _tilesZ; ++tz)
    for (int tx = 0; tx < _tilesX; ++tx)
      if (!BuildTileLayers(triangles, s, tx, tz)) return false;
  for (int tz = 0; tz < _tilesZ; ++tz)
    for (int tx = 0; tx < _tilesX; ++tx) _tileCache->buildNavMeshTilesAt(tx, tz, _navMesh);
  // Setup can succeed and still give nothing to walk on, for instance when all the ground is too
  // steep; that counts as failure.
  return PolygonCount() > 0;
}

bool NavTileMesh::InitTileCache(const NavigationWorld::Settings& s) {
  dtTileCacheParams cacheParams{};
  dtVcopy(cacheParams.orig, &_origin.x);
  cacheParams.cs = s.cellSize;
  cacheParams.ch = s.cellHeight;
  cacheParams.width = s.tileSize;
  cacheParams.height = s.tileSize;
  // The cache takes the agent's measures in world units, unlike the Recast config, which counts
  // them in cells.
  cacheParams.walkableHeight = s.agentHeight;
  cacheParams.walkableRadius = s.agentRadius;
  cacheParams.walkableClimb = s.agentMaxClimb;
  cacheParams.maxSimplificationError = 1.3f;
  cacheParams.maxTiles = _tileCount * kMaxLayersPerTile;
  cacheParams.maxObstacles = s.maxObstacles;
  // Expects no cache from an earlier build; NavigationWorld makes a new NavTileMesh for each one.
  _tileCache = dtAllocTileCache();
  if (!_tileCache ||
      dtStatusFailed(_tileCache->init(&cacheParams, &_parts->allocator, &_parts->compressor, &_parts->meshProcess))) {
    Log::Error("Navigation mesh not built: the tile cache could not be set up");
    return false;
  }
  return true;
}

bool NavTileMesh::InitNavMesh(float tileWorld) {
  // Detour splits the reference into whole bit fields, so the slot count is rounded up to a power
  // of two first.
  const unsigned maxTiles = NextPow2(static_cast<unsigned>(_tileCount * kMaxLayersPerTile));
  const unsigned tileBits = Log2(maxTiles);
  // A polygon reference holds 22 bits for the tile and polygon indices together.
  if (tileBits > 14) {
    Log::Error("Navigation mesh not built: {} x {} tiles are too many; use larger cells or tiles", _tilesX, _tilesZ);
    return false;
  }
  dtNavMeshParams meshParams{};
  dtVcopy(meshParams.orig, &_origin.x);
  meshParams.tileWidth = tileWorld;
  meshParams.tileHeight = tileWorld;
  meshParams.maxTiles = static_cast<int>(maxTiles);
  // Polygons get the bits that tiles leave over: 12 tiles need 48 slots, rounded up to 64, which
  // takes 6 bits and leaves 16, or 65536 polygons per tile. The other 10 bits of the reference
  // hold Detour's salt, which exposes stale references.
  meshParams.maxPolys = 1 << (22 - tileBits);
  _navMesh = dtAllocNavMesh();
  _query = dtAllocNavMeshQuery();
  // The order matters: the mesh must be initialised before the query is attached to it.
  if (!_navMesh || !_query || dtStatusFailed(_navMesh->init(&meshParams)) ||
      dtStatusFailed(_query->init(_navMesh, kQueryNodes))) {
    Log::Error("Navigation mesh not built: the mesh could not be set up");
    return false;
  }
  return true;
}

// Rasterises the ground over one tile, filters and erodes it, splits it into layers and stores
// these in the tile cache. The layers hold no obstacles, so a tile can be remade when a box comes
// or goes.
bool NavTileMesh::BuildTileLayers(const std::vector<glm::vec3>& triangles, const NavigationWorld::Settings& s, int tx,
                                  int tz) {
  rcConfig cfg = MakeConfig(s);
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The field starts a border's width before the tile: with a border of 5 cells, tile 0 starts 5
  // cells below the origin on x and z.
  cfg.bmin[0] = _origin.x + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[1] = _origin.y;
  cfg.bmin[2] = _origin.z + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = cfg.bmin[0] + tileWorld + 2 * border;
  cfg.bmax[2] = cfg.bmin[2] + tileWorld + 2 * border;
  // Taken over all the ground, not just this tile's, so that every tile has the same vertical
  // range. The agent's height is added to leave headroom above the highest point.
  float top = _origin.y;
  for (const glm::vec3& v : triangles) top = std::max(top, v.y);
  cfg.bmax[1] = top + s.agentHeight;

  // Only the triangles over this tile (and its border) are rasterised.
  std::vector<float> verts;
  std::vector<int> tris;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec3 lo = glm::min(triangles[i], glm::min(triangles[i + 1], triangles[i + 2]));
    const glm::vec3 hi = glm::max(triangles[i], glm::max(triangles[i + 1], triangles[i + 2]));
    // Only bounds on x and z are compared, so a triangle may be kept without touching the tile.
    // One that spans several tiles is rasterised in each of them.
    if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
    for (int k = 0; k < 3; ++k) {
      // The index is taken before the corner is appended: with 9 floats stored, the next corner is
      // number 3. Corners are not shared between triangles.
      tris.push_back(static_cast<int>(verts.size() / 3));
      verts.insert(verts.end(), {triangles[i + k].x, triangles[i + k].y, triangles[i + k].z});
    }
  }
  // A tile with no ground over it is a gap in the map, not an error; it simply stores no layers.
  if (tris.empty()) return true;
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);
  // Zero means not walkable. The marking step below only sets triangles that are flat enough and
  // leaves steep ones at zero; those are still rasterised, so they block the space they fill.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);

  rcContext& ctx = _parts->context;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
  const auto fail = [&](const char* step) {
    Log::Error("Navigation mesh not built: {} failed in tile ({}, {})", step, tx, tz);
    return false;
  };
  if (!solid || !compact || !layers) return fail("allocating the heightfield");
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("creating the heightfield");
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
    return fail("rasterising the ground");
  // Low bumps are made walkable before the ledge filter runs; the other way round, this step could
  // bring back spans that the ledge filter had cleared.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return fail("compacting the heightfield");
  // After this the mesh shows where an agent's centre may stand, not where its body reaches.
  // Carved boxes are not eroded here, which is why NavigationWorld widens them by the agent's
  // radius.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return fail("eroding the walkable area");
  if (!rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers))
    return fail("splitting the heightfield into layers");

  // Layers past the limit are left out, as the cache and the mesh have no slots reserved for them.
  for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's second tile coordinate runs along world z.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The byte casts here and below hold because SettingsUsable keeps the tile with its borders
    // within 255 cells.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&_parts->compressor, &header, layer.heights, layer.areas, layer.cons,
                                             &data, &dataSize)))
      return fail("packing a tile layer");
    // With this flag the cache owns the buffer once addTile succeeds; on failure it is still ours
    // and must be freed here.
    if (dtStatusFailed(_tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return fail("storing a tile layer");
    }
  }
  return true;
}

int NavTileMesh::PolygonCount() const {
  if (!_navMesh) return 0;
  const dtNavMesh& mesh = *_navMesh;
  int count = 0;
  // Walks all slots, used or not; an empty slot has no header.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

bool NavTileMesh::Nearest(glm::vec3 point, glm::vec3 halfExtents, glm::vec3& onMesh) const {
  if (!_query) return false;
  dtPolyRef ref = 0;
  glm::vec3 nearest(0);
  // The point is expected at mesh height; NavigationWorld lifts it with ToMesh first. When nothing
  // is found ref stays 0, which the check below relies on.
  _query->findNearestPoly(&point.x, &halfExtents.x, &_parts->filter, &ref, &nearest.x);
  // Detour offers every polygon whose bounds reach into the box, even when the polygon itself
  // lies outside it (round a hole, say): the point must be inside the box to count.
  const glm::vec3 offset = glm::abs(nearest - point);
  if (!ref || offset.x > halfExtents.x || offset.y > halfExtents.y || offset.z > halfExtents.z) return false;
  onMesh = nearest;
  return true;
}

bool NavTileMesh::PathCorners(glm::vec3 from, glm::vec3 to, glm::vec3 halfExtents,
                              std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!_query) return false;
  dtPolyRef startRef = 0, endRef = 0;
  glm::vec3 start(0), end(0);
  _query->findNearestPoly(&from.x, &halfExtents.x, &_parts->filter, &startRef, &start.x);
  _query->findNearestPoly(&to.x, &halfExtents.x, &_parts->filter, &endRef, &end.x);
  if (!startRef || !endRef) return false;
  std::vector<dtPolyRef> path(kMaxPathPolys);
  int count = 0;
  const dtStatus status =
      _query->findPath(startRef, endRef, &start.x, &end.x, &_parts->filter, path.data(), &count, kMaxPathPolys);
  // When the target can't be reached, Detour still succeeds and returns the way to the closest
  // polygon it found. Comparing the last polygon with endRef rejects such partial paths, as well
  // as those cut off at kMaxPathPolys.
  if (dtStatusFailed(status) || count == 0 || path[static_cast<std::size_t>(count - 1)] != endRef) return false;
  std::vector<glm::vec3> straight(kMaxPathPolys);
  int straightCount = 0;
  // Pulls the chain of polygons tight into corner points, from the snapped start to the snapped
  // end.
  _query->findStraightPath(&start.x, &end.x, path.data(), count, &straight[0].x, nullptr, nullptr, &straightCount,
                           kMaxPathPolys);
  corners.assign(straight.begin(), straight.begin() + straightCount);
  return straightCount > 0;
}

std::uint32_t NavTileMesh::AddBox(glm::vec3 center, glm::vec3 halfExtents, float yRadians) {
  if (!_tileCache) return 0;
  // Flushing early keeps a large obstacle, cut into many pieces, from overrunning the cache's
  // request and update lists.
  if (_parts->pendingChanges >= kChangesPerFlush) Flush();
  dtObstacleRef ref = 0;
  dtStatus status = _tileCache->addBoxObstacle(&center.x, &halfExtents.x, yRadians, &ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {  // the request queue is full: drain it first
    Flush();
    status = _tileCache->addBoxObstacle(&center.x, &halfExtents.x, yRadians, &ref);
  }
  // Returning 0 tells Carve that the cache has no room; it then removes the pieces already placed,
  // so that no obstacle is half carved.
  if (dtStatusFailed(status)) return 0;
  ++_parts->pendingChanges;
  return ref;
}

void NavTileMesh::Remove(std::uint32_t obstacle) {
  // Zero is the value AddBox returns on failure, so removing it does nothing.
  if (!_tileCache || !obstacle) return;
  if (_parts->pendingChanges >= kChangesPerFlush) Flush();
  dtStatus status = _tileCache->removeObstacle(obstacle);
  // As in AddBox, a full request queue is drained and the request is made once more.
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    Flush();
    status = _tileCache->removeObstacle(obstacle);
  }
  if (dtStatusSucceed(status)) ++_parts->pendingChanges;
}

bool NavTileMesh::Flush() {
  if (!_tileCache) return false;
  if (_parts->pendingChanges > 0) {
    _parts->pendingChanges = 0;
    _parts->changed = true;
    // Raised once per flush, not per box: three boxes flushed together add one.
    ++_revision;
    bool upToDate = false;
    // Each update rebuilds one tile; the bound only guards against a cache that never settles.
    for (int i = 0; i < 4 * _tileCount + 64 && !upToDate; ++i) _tileCache->update(0, _navMesh, &upToDate);
  }
  // Reading the flag also clears it, so a second call with nothing queued in between returns false
  // and causes no replanning.
  return std::exchange(_parts->changed, false);
}

}  // namespace engine
