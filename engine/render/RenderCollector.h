#pragma once
// RenderCollector: the CPU half of drawing a frame. It walks the RenderWorld's live
// renderers, folds each one's material and property block into an instance, and groups the
// instances into batches — opaque ones by shader, material and mesh so that a GPU backend
// draws each group with one instanced call; transparent ones back to front. It also gathers
// the billboard sources' quads, the light, its shadow projection and the environment.
// No GL here: headless runs, tests and benchmarks use it as it is.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/render/BatchBuckets.h"
#include "engine/render/BillboardBuilder.h"
#include "engine/render/SceneDrawList.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderSettings;
class RenderWorld;

class RenderCollector {
 public:
  static constexpr int kShadowMapSize = 2048;

  // Replaces `out`'s contents with what `camera` sees (only the UI part stays empty).
  // Without a camera the 3D part is empty and out.view.valid is false.
  void Collect(const RenderWorld& world, const RenderSettings& settings, const Camera* camera, SceneDrawList& out);

 private:
  // An opaque instance on its way to a batch: the batch key's bucket and what Emit compares.
  // Its instance is in the list already (at `instance`), or aside (kAside | its index in _instances).
  struct Opaque {
    std::uint32_t bucket;
    std::uint32_t instance;
    const Mesh* mesh;
    const Material* material;
    bool castShadows;
  };
  struct Transparent {
    float depth;
    std::uint32_t instance;
    const Mesh* mesh;
    const Material* material;
    bool castShadows;
  };

  void CollectView(const Camera& camera, SceneDrawList& out) const;
  void CollectLight(const RenderWorld& world, const RenderSettings& settings, const Camera& camera,
                    SceneDrawList& out) const;
  void CollectRenderers(const RenderWorld& world, const Camera& camera, SceneDrawList& out);
  void Add(const MeshRenderer& renderer, SceneDrawList& out);
  bool Drawable(const MeshRenderer& renderer);
  void SortOpaque();
  bool LaidOutAsBefore() const;
  void EmitOpaque(SceneDrawList& out);
  void Emit(const std::vector<Transparent>& entries, std::vector<MeshBatch>& batches, SceneDrawList& out) const;
  void KeepLayout();

  // The opaque queue of the frame before, by bucket as that frame numbered its keys: where each
  // bucket began and how many it held. A walk that meets the same keys in the same order and as
  // many of each (a horde's frames, one after another) puts every opaque instance straight into
  // its place in the list; the rest wait aside and the list is gathered once the walk is done.
  struct Layout {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> counts;
    std::uint32_t total = 0;
  };
  static constexpr std::uint32_t kAside = 0x80000000u;

  // The first instance's mesh, material and shadow flag in each bucket of this frame; a bucket
  // whose instances differ in them (two keys folded into one) needs the instances compared one
  // by one, in key order.
  struct BucketLook {
    const Mesh* mesh;
    const Material* material;
    bool castShadows;
  };

  Layout _layout;
  std::vector<BucketLook> _bucketLooks;
  bool _mixedBucket = false;
  MeshInstances _gathered;
  MeshInstances _instances;  // transparent instances, and opaque ones that found no place
  std::vector<Opaque> _opaque;
  std::vector<Opaque> _opaqueSorted;
  std::vector<Transparent> _transparent;
  BatchBuckets _buckets;
  std::unordered_set<std::uint64_t> _reported;
  BillboardBuilder _billboards;
};

}  // namespace engine
