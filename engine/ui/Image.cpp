/*
 * Turns the sprite into textured quads. Emit settles the colour, DrawnArea picks the local
 * rectangle, and FillPieces cuts that into four-cornered pieces, whose texture coordinates follow
 * from where each corner lies in the rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/ui/Color.h"

namespace engine::ui {

void Image::DrawnArea(const DrawContext& context, glm::vec2& lo, glm::vec2& hi) const {
  lo = context.layout.LocalMin();
  hi = context.layout.LocalMax();
  if (!preserveAspect) return;
  const engine::Bitmap* pixels = Textures::Get(sprite.texture);
  if (!pixels || pixels->Empty()) return;
  const glm::vec2 spriteSize = glm::abs(sprite.uvMax - sprite.uvMin) * glm::vec2(pixels->width, pixels->height);
  const glm::vec2 box = hi - lo;
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || box.x <= 0 || box.y <= 0) return;
  // The smaller ratio makes both sides fit: a 200 x 100 sprite in a 100 x 100 box takes min(0.5,
  // 1) = 0.5 and is drawn 100 x 50.
  const float fit = std::min(box.x / spriteSize.x, box.y / spriteSize.y);
  const glm::vec2 centre = (lo + hi) * 0.5f, half = spriteSize * fit * 0.5f;
  lo = centre - half;
  hi = centre + half;
}

void Image::Emit(const DrawContext& context) {
  const glm::vec4 drawColor = DrawColor(color, context.alpha);
  if (drawColor.a <= 0) return;
  glm::vec2 lo, hi;
  DrawnArea(context, lo, hi);
  const glm::vec2 span = hi - lo;
  // A flat rectangle would divide by zero where t is computed.
  if (span.x == 0 || span.y == 0) return;
  const glm::vec2 uvSpan = sprite.uvMax - sprite.uvMin;
  for (const FillPiece& piece : FillPieces(lo, hi, fillMethod, fillOrigin, fillClockwise, fillAmount)) {
    glm::vec2 local[4], uv[4];
    for (int i = 0; i < 4; ++i) {
      local[i] = piece[i];
      const glm::vec2 t = (piece[i] - lo) / span;  // y up; image rows run down
      uv[i] = sprite.uvMin + glm::vec2(t.x, 1 - t.y) * uvSpan;
    }
    context.AddQuad(local, uv, drawColor, sprite.texture);
  }
}

void Image::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, fillAmount).Field("color", ColorToHex(color));
  GM_INSPECT(inspector, color.a);
}

}  // namespace engine::ui
