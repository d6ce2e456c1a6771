#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform, while it is enabled
// on an active object. Per-renderer shader values go through SetPropertyBlock, which copies.
#include <cstddef>
#include <cstdint>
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

  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // Takes `source`'s values and their stamp: a renderer that copies another's look compares
  // stamps to learn whether there is anything new to copy.
  void CopyPropertyBlock(const MeshRenderer& source);
  // Every SetPropertyBlock gives the values a new stamp, and only CopyPropertyBlock hands one on,
  // so two renderers with the same stamp hold the same values (0: never set, empty).
  std::uint64_t PropertyBlockStamp() const { return _blockStamp; }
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
  std::uint64_t _blockStamp = 0;
  std::size_t _worldIndex = kNotInWorld;
};

}  // namespace engine
