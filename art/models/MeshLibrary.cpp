/*
 * Keeps finished meshes in a process-wide map by name. The name alone decides a hit: `build` is
 * not run then, so a different shape needs a different name.
 */
#include "art/models/MeshLibrary.h"

#include <unordered_map>

namespace art {
namespace {

std::unordered_map<std::string, std::shared_ptr<engine::Mesh>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<engine::Mesh>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<engine::Mesh> MeshLibrary::Get(const std::string& name, const std::function<void(LowPolyMesh&)>& build) {
  auto& cache = Cache();
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  LowPolyMesh builder(name);
  build(builder);
  auto mesh = builder.Build();
  cache.emplace(name, mesh);
  return mesh;
}

std::size_t MeshLibrary::Count() { return Cache().size(); }

// Meshes still held elsewhere stay alive.
void MeshLibrary::Clear() { Cache().clear(); }

}  // namespace art
