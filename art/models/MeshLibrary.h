#pragma once
// MeshLibrary: every model mesh, built once per process and shared by every copy of a model, so
// that a pool of enemies draws with one instanced batch per part.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "art/models/LowPolyMesh.h"
#include "engine/render/Mesh.h"

namespace art {

class MeshLibrary {
 public:
  // The mesh of this name; `build` fills a fresh LowPolyMesh the first time the name is asked for.
  static std::shared_ptr<engine::Mesh> Get(const std::string& name, const std::function<void(LowPolyMesh&)>& build);
  static std::size_t Count();
  static void Clear();
};

}  // namespace art
