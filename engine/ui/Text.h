#pragma once
// Text: a label. `text` is the raw markup (rich-text tags included when richText is on);
// sizes are canvas units. Glyphs are rasterised at the size they take on screen, so a label
// stays crisp at any window size; labels overflow their rectangle rather than shrink.
#include <cstdint>
#include <string>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
 public:
  Text();

  std::string text;
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool richText = true;
  FontStyle fontStyle = FontStyle::Normal;

  // The lines for the current fields and rectangle (empty when the font is missing).
  const TextLayout& Layout();
  glm::vec2 PreferredSize() { return Layout().size; }

  void Emit(const DrawContext& context) override;
  void Inspect(Inspector& inspector) const override;

 private:
  struct CacheKey {
    std::string text;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 0;
    bool richText = false;
    FontStyle fontStyle = FontStyle::Normal;
    glm::vec2 box{0};
    std::uint64_t fonts = 0;
  };
  const TextLayout& LayoutFor(glm::vec2 box);

  TextLayout _layout;
  CacheKey _key;
  bool _cached = false;
};

// The pixels-per-em a glyph is rasterised at for a wanted on-screen size: exact when small,
// in coarser steps when large (a scale tween then reuses a few sizes), 0 when too small to see.
int QuantizePixelSize(float pixels);

}  // namespace engine::ui
