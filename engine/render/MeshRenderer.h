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
  bool castShadows = true;
  bool receiveShadows = true;

  // The look: material, enabled state and property block.
  const std::shared_ptr<Material>& GetMaterial() const { return _material; }
  void SetMaterial(std::shared_ptr<Material> material);
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // Every SetPropertyBlock gives the values a new stamp, and only TakeLookOf hands one on, so
  // two renderers with the same stamp hold the same values (0: never set, empty).
  std::uint64_t PropertyBlockStamp() const { return _blockStamp; }
  // Copies this renderer's values into `out` (empty when none were set).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  const MaterialPropertyBlock& PropertyBlock() const { return _block; }
  bool HasPropertyBlock() const { return !_block.IsEmpty(); }

  // A follower copies a leader's look with TakeLookOf (a body's parts copy the body). Any other
  // change of a follower's look moves LookEdits(), as does a copy into a renderer that two
  // leaders share; so a copier that finds the counter where it was, and its leader's look as it
  // was, knows that every copy it made still holds without reading them.
  void MarkFollower() { ++_followers; }
  void TakeLookOf(const MeshRenderer& leader);
  static std::uint64_t LookEdits();

  void OnEnable() override;
  void OnDisable() override;
  void OnEnabledChanged() override;
  void Inspect(Inspector& inspector) const override;

 private:
  friend class RenderWorld;
  static constexpr std::size_t kNotInWorld = std::numeric_limits<std::size_t>::max();

  void NoteEdit() const;

  std::shared_ptr<Material> _material;
  MaterialPropertyBlock _block;
  std::uint64_t _blockStamp = 0;
  std::size_t _worldIndex = kNotInWorld;
  std::uint32_t _followers = 0;  // leaders this renderer copies
  bool _takingLook = false;      // inside TakeLookOf: its own changes are no edits
};

}  // namespace engine
