#pragma once
// GlRenderer: draws a SceneDrawList with OpenGL 3.3 core, in the GL context current on this
// thread: the shadow map, opaque batches (one instanced draw each), transparent meshes,
// billboards, then the UI. Meshes and textures are uploaded when first seen and again when
// their version changes; ones not used for a while are freed.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/Textures.h"

namespace engine {

class GlRenderer {
 public:
  // Needs a current GL 3.3 context; null with `error` set when the shaders will not build.
  static std::unique_ptr<GlRenderer> Create(std::string& error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // `framebuffer` is the drawable size in pixels; `window` the size the UI's coordinates use.
  void Render(const SceneDrawList& list, glm::ivec2 framebuffer, glm::vec2 window);
  // The 3D part of `list` into the render target `target` (Textures::AddRenderTarget), cleared
  // to the view's clear colour with its alpha, so that a UI image of it shows what lies behind.
  // Its rows run bottom to top: a sprite of it flips its v range.
  void RenderToTexture(const SceneDrawList& list, TextureId target);
  // The last frame's pixels, rows top to bottom (call before swapping buffers).
  Bitmap ReadPixels(glm::ivec2 framebuffer) const;

  std::size_t MeshesOnGpu() const;
  std::size_t TexturesOnGpu() const;

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
