#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr int kMaxPixelSize = 256;  // larger is drawn from this, scaled up
constexpr float kShrinkStep = 0.04f;  // of the font size, per try of a label that must fit

bool IsAxisAligned(const RectLayout& layout) {
  return std::abs(layout.toLayout[0].y) < 1e-6f && std::abs(layout.toLayout[1].x) < 1e-6f;
}

}  // namespace

int QuantizePixelSize(float pixels) {
  if (!(pixels >= 1.5f)) return 0;
  if (pixels <= 40) return static_cast<int>(std::lround(pixels));
  const int step = pixels <= 80 ? 2 : pixels <= 160 ? 4 : 8;
  return std::min(kMaxPixelSize, static_cast<int>(std::lround(pixels / step)) * step);
}

Text::Text() { raycastTarget = false; }  // a label on a button must not take the button's press

const TextLayout& Text::Layout() { return LayoutFor(Rect().Size()); }

const TextLayout& Text::LayoutFor(glm::vec2 box) {
  FontLibrary& fonts = FontLibrary::Instance();
  const bool same = _cached && _key.text == text && _key.fontSize == fontSize && _key.alignment == alignment &&
                    _key.wrap == wrap && _key.lineSpacing == lineSpacing && _key.richText == richText &&
                    _key.fontStyle == fontStyle && _key.minFontSize == minFontSize && _key.box == box &&
                    _key.fonts == fonts.Generation();
  if (same) return _layout;  // compared in place: most frames change nothing, and copy nothing
  CacheKey key{text, fontSize, alignment, wrap, lineSpacing, richText, fontStyle, minFontSize, box, fonts.Generation()};
  const Font* regular = fonts.Face(fontStyle);
  const Font* bold = fonts.Face(FontStyle::Bold);
  const std::vector<TextRun> runs = richText ? ParseRichText(text) : std::vector<TextRun>{TextRun{text}};
  _fittedSize = fontSize;
  _layout = TextLayout::Build(runs, regular, bold, {fontSize, box, wrap, alignment, lineSpacing});
  // Shrinks in small steps: the largest size that fits keeps a caption as readable as it can be.
  const float floor = std::min(minFontSize, fontSize);
  const float step = fontSize * kShrinkStep;
  while (floor > 0 && _fittedSize > floor && !_layout.lines.empty() && !_layout.FitsIn(box)) {
    _fittedSize = std::max(floor, _fittedSize - step);
    const float scale = _fittedSize / fontSize;
    std::vector<TextRun> scaled = runs;
    for (TextRun& run : scaled) run.size *= scale;  // a run's own size (0: the label's) shrinks alike
    _layout = TextLayout::Build(scaled, regular, bold, {_fittedSize, box, wrap, alignment, lineSpacing});
  }
  _key = std::move(key);
  _cached = true;
  return _layout;
}

void Text::Emit(const DrawContext& context) {
  if (DrawColor(color, context.alpha).a <= 0) return;
  const TextLayout& layout = LayoutFor(context.layout.size);
  if (layout.glyphs.empty()) return;
  FontAtlas& atlas = FontLibrary::Instance().Atlas();
  const float pixelsPerUnit = context.PixelsPerUnit();
  const bool snap = IsAxisAligned(context.layout);
  const glm::vec2 lo = context.layout.LocalMin(), hi = context.layout.LocalMax();
  for (const PlacedGlyph& g : layout.glyphs) {
    const int pixelSize = QuantizePixelSize(g.size * pixelsPerUnit);
    if (pixelSize == 0) continue;
    const AtlasGlyph a = atlas.Get(*g.font, g.glyph, pixelSize);
    if (!a.visible) continue;
    // A bitmap is drawn one texel per window pixel; only past the largest size is it stretched.
    const float wanted = g.size * pixelsPerUnit;
    const float unitsPerPixel = wanted <= kMaxPixelSize ? 1 / pixelsPerUnit : g.size / static_cast<float>(pixelSize);
    const glm::vec2 t0 = g.pen + a.boxMin * unitsPerPixel, t1 = g.pen + a.boxMax * unitsPerPixel;
    Quad2D quad;
    quad.corners[0] = context.ToWindow({lo.x + t0.x, hi.y - t0.y});
    quad.corners[1] = context.ToWindow({lo.x + t1.x, hi.y - t0.y});
    quad.corners[2] = context.ToWindow({lo.x + t1.x, hi.y - t1.y});
    quad.corners[3] = context.ToWindow({lo.x + t0.x, hi.y - t1.y});
    if (snap) {  // whole pixels keep a bitmap drawn at its own size sharp
      const glm::vec2 shift = glm::round(quad.corners[0]) - quad.corners[0];
      for (glm::vec2& corner : quad.corners) corner += shift;
    }
    quad.uvs[0] = a.uvMin;
    quad.uvs[1] = {a.uvMax.x, a.uvMin.y};
    quad.uvs[2] = a.uvMax;
    quad.uvs[3] = {a.uvMin.x, a.uvMax.y};
    const glm::vec4 base = g.colored ? glm::vec4(glm::vec3(g.color), g.color.a * color.a) : color;
    quad.color = DrawColor(base, context.alpha);
    quad.texture = a.texture;
    context.out.quads.push_back(quad);
  }
}

void Text::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, text, fontSize);
}

}  // namespace engine::ui
