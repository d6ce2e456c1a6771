/*
 * Draws the HUD's plain shapes in code as white bitmaps whose alpha holds the shape, so that one
 * texture can take any tint. Each public method builds a key and hands Cached a function that
 * paints the bitmap, which runs only when no live texture is stored under that key. Rectangles,
 * circle, star and ring are described by a signed distance that Paint turns into alpha; Shine and
 * Vignette compute their alpha directly. The cache is shared without a lock, so calls belong on
 * one thread.
 */
#include "scenes/HudShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Textures.h"

namespace {

// Textures are made at half the canvas size: sharp enough for a phone, small in memory.
constexpr float kTexelsPerUnit = 0.5f;
// Reached at 1024 canvas units. Width and height are limited separately, so a longer element gets
// a texture that is stretched along that side.
constexpr int kMaxSide = 512;
constexpr int kIconSide = 128;

// Coverage of a pixel from a signed distance in pixels (negative inside): a one-pixel soft edge.
std::uint8_t Coverage(float distance) { return static_cast<std::uint8_t>(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f); }

// The fill of 255 makes every pixel opaque white, and the loop then overwrites only the alpha
// byte. The distance is sampled at pixel centres, hence the added 0.5.
engine::Bitmap Paint(int width, int height, const std::function<float(glm::vec2)>& distance) {
  engine::Bitmap image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = Coverage(distance({x + 0.5f, y + 0.5f}));
  return image;
}

// `p` is measured from the centre. With half (50, 20) and radius 10, the point (50, 0) gives q =
// (10, -10) and a distance of 10 + 0 - 10 = 0, on the edge; the centre gives 0 - 10 - 10 = -20.
float RoundedRectDistance(glm::vec2 p, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to a five-pointed star, by its outline as a polygon (inside negative).
float StarDistance(glm::vec2 p, float outer, float inner) {
  glm::vec2 corners[10];
  for (int i = 0; i < 10; ++i) {
    // Corners come every 36 degrees, outer and inner in turn, starting at 90. The minus on y below
    // puts the first point toward row 0.
    const float angle = std::numbers::pi_v<float> * (0.5f + i / 5.0f);
    const float r = i % 2 == 0 ? outer : inner;
    corners[i] = {r * std::cos(angle), -r * std::sin(angle)};
  }
  float best = 1e9f;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const glm::vec2 a = corners[j], b = corners[i];
    const glm::vec2 ab = b - a;
    // Clamped so that the nearest point stays on this side of the outline instead of running along
    // its extension.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
    // Even-odd test: each side crossed by a horizontal ray from `p` flips `inside`. The comparison
    // of the y values comes first and also keeps a level side from dividing by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside ? -best : best;
}

engine::ui::Sprite Cached(std::map<std::tuple<int, int, int>, engine::TextureId>& cache, std::tuple<int, int, int> key,
                          const std::function<engine::Bitmap()>& make) {
  auto it = cache.find(key);
  // A stored id may outlive its texture, so it is checked as well; a stale one is replaced under
  // the same key.
  if (it == cache.end() || !engine::Textures::Get(it->second)) it = cache.insert_or_assign(key, engine::Textures::Add(make())).first;
  return engine::ui::Sprite{it->second};
}

// The keys of all shapes share this map. Rectangles start with a width of at least 4, the others
// with their own negative number, so a new shape needs an unused one.
std::map<std::tuple<int, int, int>, engine::TextureId>& Cache() {
  static std::map<std::tuple<int, int, int>, engine::TextureId> cache;
  return cache;
}

}  // namespace

engine::ui::Sprite HudShapes::RoundedRect(glm::vec2 size, float radius) {
  const int w = std::clamp(static_cast<int>(std::lround(size.x * kTexelsPerUnit)), 4, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::lround(size.y * kTexelsPerUnit)), 4, kMaxSide);
  // A 300 x 100 element with radius 80 becomes 150 x 50 with radius 40, limited to 25: a pill.
  const float r = std::clamp(radius * kTexelsPerUnit, 0.0f, std::min(w, h) * 0.5f);
  return Cached(Cache(), {w, h, static_cast<int>(std::lround(r))}, [w, h, r] {
    const glm::vec2 half(w * 0.5f, h * 0.5f);
    return Paint(w, h, [half, r](glm::vec2 p) { return RoundedRectDistance(p - half, half, r); });
  });
}

engine::ui::Sprite HudShapes::Circle() {
  return Cached(Cache(), {-1, kIconSide, 0}, [] {
    const float half = kIconSide * 0.5f;
    // The radius stops one pixel short of the border, which leaves room for the soft edge.
    return Paint(kIconSide, kIconSide, [half](glm::vec2 p) { return glm::length(p - glm::vec2(half)) - (half - 1); });
  });
}

engine::ui::Sprite HudShapes::Star() {
  return Cached(Cache(), {-2, kIconSide, 0}, [] {
    const float half = kIconSide * 0.5f;
    return Paint(kIconSide, kIconSide, [half](glm::vec2 p) {
      // The upper point reaches 62 from the centre but the lower ones only about 50, so the centre
      // is moved 8% toward the higher rows to even out the margins.
      return StarDistance(p - glm::vec2(half, half * 1.08f), half - 2, (half - 2) * 0.45f);
    });
  });
}

engine::ui::Sprite HudShapes::Ring(float thickness) {
  // Hundredths make a whole-number key, so 0.06 is stored as 6, and thicknesses that round alike
  // share a texture.
  const int key = static_cast<int>(std::lround(thickness * 100));
  return Cached(Cache(), {-3, kIconSide, key}, [thickness] {
    const float half = kIconSide * 0.5f;
    const float outer = half - 1, inner = outer * (1 - thickness);
    return Paint(kIconSide, kIconSide, [half, outer, inner](glm::vec2 p) {
      const float d = glm::length(p - glm::vec2(half));
      // Negative only between the two circles: outside the outer one the first term is positive,
      // within the hole the second.
      return std::max(d - outer, inner - d);
    });
  });
}

engine::ui::Sprite HudShapes::Shine(int rays) {
  return Cached(Cache(), {-4, kIconSide * 2, rays}, [rays] {
    const int side = kIconSide * 2;
    const float half = side * 0.5f;
    engine::Bitmap image;
    image.width = image.height = side;
    image.rgba.resize(static_cast<std::size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(half);
        const float r = glm::length(d) / half;
        // The cosine peaks `rays` times around the circle, and a whole number of rays makes the
        // pattern meet itself where atan2 jumps from pi to -pi.
        const float ray = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * static_cast<float>(rays));
        const float fade = std::clamp(1 - r, 0.0f, 1.0f);
        // Squaring narrows the beams and softens the fade, which reaches 0 at the inscribed
        // circle. The 1.4 would pass 1 near the centre, so the value is clamped before it becomes
        // a byte.
        image.rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] =
            static_cast<std::uint8_t>(std::clamp(ray * ray * fade * fade * 1.4f, 0.0f, 1.0f) * 255.0f);
      }
    return image;
  });
}

engine::ui::Sprite HudShapes::Vignette() {
  return Cached(Cache(), {-5, kIconSide, 0}, [] {
    const int side = kIconSide;
    engine::Bitmap image;
    image.width = image.height = side;
    image.rgba.resize(static_cast<std::size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // Distance to the nearest edge, 0 at the edge and 1 at the centre, per axis.
        const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) / (side * 0.5f) - glm::vec2(1));
        // `p` is near 0 at the centre and near 1 at the border, and the larger axis decides. Up to
        // 0.62 stays clear; 0.81 gives an edge of 0.5 and, squared, an alpha of 63.
        const float edge = std::clamp((std::max(p.x, p.y) - 0.62f) / 0.38f, 0.0f, 1.0f);
        image.rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] = static_cast<std::uint8_t>(edge * edge * 255.0f);
      }
    return image;
  });
}
