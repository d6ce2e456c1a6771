#pragma once
// SceneDrawList: everything one frame draws, resolved on the CPU and ready for a GPU backend:
// the view, the light and its shadow projection, the environment, mesh instances grouped into
// batches (one instanced draw each), camera-facing quads of particles and trails, and the UI.
// Built by RenderCollector (3D), BillboardBuilder (quads) and UiBatcher (2D).
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/render/Textures.h"
#include "engine/render/UninitializedAllocator.h"

namespace engine {

class Material;
class Mesh;

struct ViewState {
  bool valid = false;  // false: no camera, only the UI is drawn
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::mat4 viewProjection{1};
  glm::vec3 position{0};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
  glm::vec3 up{0, 1, 0};
  glm::vec4 clearColor{0, 0, 0, 1};
  glm::vec2 pixelSize{1};
};

struct LightState {
  bool enabled = false;
  glm::vec3 direction{0, -1, 0};  // the way the light travels
  glm::vec3 color{0};             // colour times intensity
  bool shadows = false;
  float shadowStrength = 0;
  glm::mat4 shadowViewProjection{1};  // world to the shadow map's clip space
};

struct EnvironmentState {
  glm::vec3 ambient{0};
  bool fog = false;
  glm::vec3 fogColor{0};
  float fogStart = 0;
  float fogEnd = 1;
};

// One drawn copy of a mesh. The material's and the property block's values are folded in.
// Left unset when made (the collector sets every field), so a list can grow without a pass
// that writes values about to be replaced.
struct MeshInstance {
  glm::mat4 model;
  glm::vec4 color;       // the tint
  glm::vec4 extraColor;  // FadeToColor: the passing colour; Dissolve: the edge glow
  glm::vec4 params;      // x: fade or dissolve amount; y: 1 when it receives shadows
};
static_assert(std::is_trivially_default_constructible_v<MeshInstance>);
using MeshInstances = std::vector<MeshInstance, UninitializedAllocator<MeshInstance>>;

// Instances [firstInstance, firstInstance + instanceCount) share a mesh and a material.
struct MeshBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  std::uint32_t firstInstance = 0;
  std::uint32_t instanceCount = 0;
  bool castShadows = false;
};

struct BillboardVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// Quads [firstQuad, firstQuad + quadCount), four vertices each.
struct QuadBatch {
  TextureId texture = 0;
  BlendMode blend = BlendMode::Alpha;
  std::uint32_t firstQuad = 0;
  std::uint32_t quadCount = 0;
};

struct UiVertex {
  glm::vec2 position;  // window pixels, top left origin
  glm::vec2 uv;
  glm::vec4 color;
};

struct RenderStats {
  std::uint32_t renderers = 0;  // drawn
  std::uint32_t skipped = 0;    // live but without a drawable mesh or a material
  std::uint32_t shadowCasters = 0;
  std::uint32_t drawCalls = 0;  // batches of all kinds
};

struct SceneDrawList {
  ViewState view;
  LightState light;
  EnvironmentState environment;

  MeshInstances instances;
  std::vector<MeshBatch> opaque;       // by shader, material, mesh
  std::vector<MeshBatch> transparent;  // back to front

  std::vector<BillboardVertex> billboardVertices;
  std::vector<QuadBatch> billboards;  // alpha ones back to front, then the additive ones

  std::vector<UiVertex> uiVertices;
  std::vector<QuadBatch> ui;  // in draw order

  RenderStats stats;

  // Empties the lists and keeps their memory.
  void Clear();
};

}  // namespace engine
