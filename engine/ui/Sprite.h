#pragma once
// Sprite: a part of a texture. UVs run over the image as stored: (0, 0) its top left.
#include <glm/vec2.hpp>

#include "engine/render/Textures.h"

namespace engine::ui {

struct Sprite {
  TextureId texture = 0;  // 0: plain white
  glm::vec2 uvMin{0, 0};
  glm::vec2 uvMax{1, 1};
};

}  // namespace engine::ui
