#pragma once
// Bitmap: 8-bit RGBA pixels, rows top to bottom. Sprites, glyph atlases, screenshots.
#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
