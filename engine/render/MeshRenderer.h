#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform, while it is enabled
// on an active object. Per-renderer shader values go through SetPropertyBlock, which copies.
#include <cstddef>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;

  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
  // Copies this renderer's values into `out` (empty when none were set).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  const MaterialPropertyBlock& PropertyBlock() const { return _block; }
  bool HasPropertyBlock() const { return !_block.IsEmpty(); }

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;

 private:
  friend class RenderWorld;
  static constexpr std::size_t kNotInWorld = std::numeric_limits<std::size_t>::max();

  MaterialPropertyBlock _block;
  std::size_t _worldIndex = kNotInWorld;
};

}  // namespace engine
