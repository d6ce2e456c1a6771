/*
 * Draws a white spot whose alpha fades from the centre to the rim, and keeps its texture id in a
 * function-local static so that later calls reuse it.
 */
#include "engine/render/BuiltinTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Bitmap MakeSoftCircle(int size) {
  Bitmap image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Sampled at pixel centres, so the spot is symmetric: at size 64, x = 0 gives -0.984 and x =
      // 63 gives 0.984.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Distances past 1, in the corners, clamp to zero alpha. Squaring below softens the rim:
      // halfway out, 0.5 * 0.5 * 255 rounds to 64.
      const float a = std::clamp(1 - r, 0.0f, 1.0f);
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(a * a * 255));
    }
  return image;
}

}  // namespace

TextureId BuiltinTextures::SoftCircle() {
  constexpr int kSize = 64;
  static TextureId id = 0;
  // Textures::Clear (between tests) drops it: make it again when the id no longer holds it.
  const Bitmap* image = Textures::Get(id);
  if (!image || image->width != kSize || image->height != kSize) id = Textures::Add(MakeSoftCircle(kSize));
  return id;
}

}  // namespace engine
