#pragma once
// BillboardBuilder: turns particles and trail points into camera-facing quads for one view.
// Alpha-blended quads are sorted back to front across every source (so two overlapping
// effects blend right); additive quads need no order and are grouped by texture.
#include <span>
#include <vector>

#include "engine/render/Billboard.h"
#include "engine/render/SceneDrawList.h"

namespace engine {

class Material;

class BillboardBuilder {
 public:
  void Begin(const ViewState& view);
  // The material gives the texture, the tint and the blend (ParticleAdditive adds).
  void AddParticles(const Material& material, std::span<const Billboard> particles);
  void AddTrail(const Material& material, std::span<const TrailPoint> points);
  // Writes the sorted quads and their batches into `out`.
  void Finish(SceneDrawList& out);

  std::size_t PendingQuads() const { return _quads.size(); }

 private:
  struct Pending {
    float depth;
    TextureId texture;
    bool additive;
    BillboardVertex corners[4];
  };
  void Push(const Material& material, const BillboardVertex (&corners)[4]);

  ViewState _view;
  std::vector<Pending> _quads;
  std::vector<std::uint32_t> _order;
};

}  // namespace engine
