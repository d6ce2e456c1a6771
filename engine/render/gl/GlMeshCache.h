#pragma once
// GlMeshCache: each mesh's vertex array on the GPU, uploaded on first use and again when the
// mesh's version changes; meshes not drawn for kIdleFrames frames are freed (a mesh's id is
// never reused, so a freed or replaced mesh cannot be confused with a new one).
#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace engine::gl {

struct GlMesh {
  unsigned vao = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;
  std::uint64_t version = 0;
  std::uint64_t lastUsed = 0;
};

class GlMeshCache {
 public:
  static constexpr std::uint64_t kIdleFrames = 600;

  // The instance buffer's attributes (4 to 10) are set up in every vertex array against it.
  explicit GlMeshCache(unsigned instanceBuffer) : _instanceBuffer(instanceBuffer) {}
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const GlMesh& Get(const Mesh& mesh, std::uint64_t frame);
  void FreeIdle(std::uint64_t frame);
  std::size_t Size() const { return _meshes.size(); }

  // Points the bound vertex array's instance attributes at the instance with this index.
  static void PointInstances(unsigned instanceBuffer, std::uint32_t firstInstance);

 private:
  void Upload(const Mesh& mesh, GlMesh& out);

  unsigned _instanceBuffer;
  std::unordered_map<std::uint32_t, GlMesh> _meshes;
};

}  // namespace engine::gl
