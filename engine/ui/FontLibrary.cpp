/*
 * Keeps two faces in slots, each loaded on first request, beside the atlas that caches glyphs
 * under the address of their face.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/ui/Font.h"

namespace engine::ui {

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  _regular.path = kRegularPath;
  _bold.path = kBoldPath;
}

FontLibrary::~FontLibrary() = default;

void FontLibrary::SetFontFiles(std::string regular, std::string bold) {
  // Goes first, while the old faces live: glyph keys hold face addresses, and a new face could
  // reuse one and match stale glyphs.
  _atlas.Clear();
  _regular = Slot{std::move(regular), nullptr, false};
  _bold = Slot{std::move(bold), nullptr, false};
  ++_generation;
}

const Font* FontLibrary::Load(Slot& slot) {
  if (!slot.tried) {
    slot.tried = true;
    slot.font = Font::Load(slot.path);
  }
  return slot.font.get();
}

const Font* FontLibrary::Face(FontStyle style) {
  const Font* regular = Load(_regular);
  if (style == FontStyle::Normal || !regular) return regular;
  const Font* bold = Load(_bold);
  return bold ? bold : regular;
}

}  // namespace engine::ui
