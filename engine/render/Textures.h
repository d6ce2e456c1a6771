#pragma once
// Textures: images the renderer may draw, by id. Producers (fonts, sprites, procedural art)
// add or update images; the GL backend uploads an id again when its version changes.
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

using TextureId = std::uint32_t;  // 0: plain white

class Textures {
 public:
  static TextureId Add(Bitmap image);
  // A texture a camera draws into: transparent until a GPU backend draws it.
  static TextureId AddRenderTarget(int width, int height);
  static void Update(TextureId id, Bitmap image);
  // nullptr for 0 or an unknown id.
  static const Bitmap* Get(TextureId id);
  static std::uint64_t Version(TextureId id);
  static std::size_t Count();
  static void Clear();
};

}  // namespace engine
