#pragma once
// GlRenderTargets: a framebuffer with a depth buffer for each texture that a camera draws into.
// The colour is the texture cache's own GL texture for that id, attached afresh every time, so
// the UI samples what the camera drew under the same texture id.
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/Textures.h"

namespace engine::gl {

class GlRenderTargets {
 public:
  GlRenderTargets() = default;
  ~GlRenderTargets();
  GlRenderTargets(const GlRenderTargets&) = delete;
  GlRenderTargets& operator=(const GlRenderTargets&) = delete;

  // Binds the framebuffer of `id` with `color` (a GL texture of `size`) attached; false (and one
  // log line per id) when the driver refuses it.
  bool Bind(TextureId id, unsigned color, glm::ivec2 size);
  unsigned Framebuffer(TextureId id) const;
  std::size_t Size() const { return _targets.size(); }

 private:
  struct Target {
    unsigned framebuffer = 0;
    unsigned depth = 0;
    glm::ivec2 size{0};
    bool reported = false;
  };
  std::unordered_map<TextureId, Target> _targets;
};

}  // namespace engine::gl
