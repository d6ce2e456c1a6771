#pragma once
// DrawList2D: what the UI hands the renderer each frame: textured, tinted quads in window
// pixels (origin top left), back to front. Clip rectangles are not used: the UI never clips.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Textures.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

struct Quad2D {
  glm::vec2 corners[4];  // top left, top right, bottom right, bottom left
  glm::vec2 uvs[4];
  glm::vec4 color{1};  // multiplies the texture; alpha already includes canvas-group alpha
  TextureId texture = 0;
  BlendMode blend = BlendMode::Alpha;
};

struct DrawList2D {
  std::vector<Quad2D> quads;
  void Clear() { quads.clear(); }
};

}  // namespace engine
