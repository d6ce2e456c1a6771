#include "art/icons/IconCanvas.h"

#include <algorithm>
#include <cmath>

namespace art {

IconCanvas::IconCanvas(int width, int height, float scale)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _scale(scale > 0 ? scale : 1),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), glm::vec4(0)) {}

// Blocks of pixels are first tested at their centre: distances change no faster than the
// distance moved, so a block whose centre is well outside (or inside) the shape lies wholly
// outside (or inside), and only blocks across an edge are looked at pixel by pixel.
template <class PaintFn>
void IconCanvas::Cover(const Shape2D& shape, PaintFn&& paint) {
  constexpr int kBlock = 8;
  constexpr float kReach = kBlock * 0.7072f + 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.lo.x * _scale)) - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.lo.y * _scale)) - 2);
  const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(shape.hi.x * _scale)) + 2);
  const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(shape.hi.y * _scale)) + 2);
  // Distances in pixels, at a pixel position.
  auto distance = [&](glm::vec2 p) { return shape.distance(p / _scale) * _scale; };
  auto blend = [&](int x, int y, float coverage, glm::vec2 p) {
    const glm::vec4 c = paint(p / _scale);
    const float a = c.a * coverage;
    glm::vec4& dst = _pixels[static_cast<std::size_t>(y) * _width + x];
    dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1 - a);
  };
  for (int by = y0; by <= y1; by += kBlock)
    for (int bx = x0; bx <= x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
      const glm::vec2 centre(static_cast<float>(bx + ex + 1) * 0.5f, static_cast<float>(by + ey + 1) * 0.5f);
      const float d = distance(centre);
      if (d > kReach) continue;
      const bool solid = d < -kReach;
      for (int y = by; y <= ey; ++y)
        for (int x = bx; x <= ex; ++x) {
          const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          const float coverage = solid ? 1.0f : std::clamp(0.5f - distance(p), 0.0f, 1.0f);
          if (coverage > 0) blend(x, y, coverage, p);
        }
    }
}

void IconCanvas::Fill(const Shape2D& shape, glm::vec4 color) {
  Cover(shape, [color](glm::vec2) { return color; });
}

void IconCanvas::Fill(const Shape2D& shape, glm::vec4 top, glm::vec4 bottom) {
  const float y0 = shape.lo.y, span = std::max(shape.hi.y - shape.lo.y, 1.0f);
  Cover(shape, [=](glm::vec2 p) { return top + (bottom - top) * std::clamp((p.y - y0) / span, 0.0f, 1.0f); });
}

void IconCanvas::Desaturate(float amount, float darken) {
  for (glm::vec4& p : _pixels) {
    const float grey = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
    glm::vec3 rgb = glm::mix(glm::vec3(p), glm::vec3(grey), amount) * darken;
    p = glm::vec4(rgb, p.a);
  }
}

engine::Bitmap IconCanvas::ToBitmap() const {
  // Straight colours; a clear pixel takes the colour of the nearest painted pixel in its row, so
  // that filtering at the edges does not pull in black.
  std::vector<glm::vec3> colors(_pixels.size(), glm::vec3(0));
  for (int y = 0; y < _height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * _width;
    std::vector<int> from(_width, -1);
    int last = -1;
    for (int x = 0; x < _width; ++x) {
      const glm::vec4& p = _pixels[row + x];
      if (p.a > 1e-6f) {
        colors[row + x] = glm::vec3(p) / p.a;
        last = x;
      }
      from[x] = last;
    }
    last = -1;
    for (int x = _width - 1; x >= 0; --x) {
      if (_pixels[row + x].a > 1e-6f) {
        last = x;
        continue;
      }
      const int left = from[x];
      const int pick = left < 0 ? last : last < 0 ? left : (x - left <= last - x ? left : last);
      if (pick >= 0) colors[row + x] = colors[row + pick];
    }
  }
  engine::Bitmap image{_width, _height, std::vector<std::uint8_t>(_pixels.size() * 4)};
  for (std::size_t i = 0; i < _pixels.size(); ++i) {
    const glm::vec4 p = _pixels[i];
    const glm::vec3 rgb = colors[i];
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    image.rgba[i * 4 + 0] = byte(rgb.r);
    image.rgba[i * 4 + 1] = byte(rgb.g);
    image.rgba[i * 4 + 2] = byte(rgb.b);
    image.rgba[i * 4 + 3] = byte(p.a);
  }
  return image;
}

}  // namespace art
