#include "art/icons/IconCanvas.h"

#include <algorithm>
#include <cmath>

namespace art {

IconCanvas::IconCanvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), glm::vec4(0)) {}

template <class PaintFn>
void IconCanvas::Cover(const Shape2D& shape, PaintFn&& paint) {
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.lo.x)) - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.lo.y)) - 2);
  const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(shape.hi.x)) + 2);
  const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(shape.hi.y)) + 2);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = std::clamp(0.5f - shape.distance(p), 0.0f, 1.0f);
      if (coverage <= 0) continue;
      glm::vec4 c = paint(p);
      const float a = c.a * coverage;
      glm::vec4& dst = _pixels[static_cast<std::size_t>(y) * _width + x];
      dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1 - a);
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

engine::Image IconCanvas::ToImage() const {
  // Straight colours, with the colour of the painted edge bled into the clear pixels around it,
  // so that filtering at the edges does not pull in black.
  std::vector<glm::vec3> colors(_pixels.size(), glm::vec3(0));
  std::vector<char> known(_pixels.size(), 0);
  for (std::size_t i = 0; i < _pixels.size(); ++i)
    if (_pixels[i].a > 1e-6f) {
      colors[i] = glm::vec3(_pixels[i]) / _pixels[i].a;
      known[i] = 1;
    }
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<char> next = known;
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * _width + x;
        if (known[i]) continue;
        glm::vec3 sum(0);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
            const std::size_t j = static_cast<std::size_t>(ny) * _width + nx;
            if (known[j]) {
              sum += colors[j];
              ++n;
            }
          }
        if (n) {
          colors[i] = sum / static_cast<float>(n);
          next[i] = 1;
        }
      }
    known.swap(next);
  }
  engine::Image image{_width, _height, std::vector<std::uint8_t>(_pixels.size() * 4)};
  for (std::size_t i = 0; i < _pixels.size(); ++i) {
    const glm::vec4 p = _pixels[i];
    const glm::vec3 rgb = colors[i];
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    image.rgba[i * 4 + 0] = byte(rgb.r);
    image.rgba[i * 4 + 1] = byte(rgb.g);
    image.rgba[i * 4 + 2] = byte(rgb.b);
    image.rgba[i * 4 + 3] = byte(p.a);
  }
  return image;
}

}  // namespace art
