#pragma once
// Text: a label. `text` is the raw markup (rich-text tags included when richText is on);
// sizes are canvas units. Glyphs are rasterised at the size they take on screen, so a label
// stays crisp at any window size. A label overflows its rectangle unless it has a minimum font
// size, down to which it shrinks until it fits with every line broken between words.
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
  float minFontSize = 0;  // 0: never shrinks

  // The lines for the current fields and rectangle (empty when the font is missing).
  const TextLayout& Layout();
  // The size the last layout was set at: fontSize, or less when it had to shrink.
  float FittedFontSize() const { return _fittedSize; }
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
    float minFontSize = 0;
    glm::vec2 box{0};
    std::uint64_t fonts = 0;
  };
  const TextLayout& LayoutFor(glm::vec2 box);

  TextLayout _layout;
  float _fittedSize = 0;
  CacheKey _key;
  bool _cached = false;
};

// The pixels-per-em a glyph is rasterised at for a wanted on-screen size: exact when small,
// in coarser steps when large (a scale tween then reuses a few sizes), 0 when too small to see.
int QuantizePixelSize(float pixels);

}  // namespace engine::ui
