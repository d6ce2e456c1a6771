#pragma once
// FontAtlas: glyph bitmaps rasterised on demand, by face, glyph and pixel size, packed into
// texture pages (white, coverage in alpha). Pages changed since the last Upload are pushed to
// Textures by Upload, once per draw.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Textures.h"

namespace engine::ui {

class Font;

struct AtlasGlyph {
  TextureId texture = 0;
  glm::vec2 uvMin{0};
  glm::vec2 uvMax{0};
  glm::vec2 boxMin{0};  // pixels from the pen on the baseline, y down
  glm::vec2 boxMax{0};
  bool visible = false;  // false: nothing to draw (a space, or no room)
};

class FontAtlas {
 public:
  static constexpr int kPageSize = 512;
  static constexpr int kMaxPages = 16;

  // The glyph at this pixels-per-em; rasterised now if it is new.
  AtlasGlyph Get(const Font& font, int glyph, int pixelSize);
  // Before a draw: pages that Textures lost (Textures::Clear between tests) get ids again.
  void BeginDraw();
  // After a draw: changed pages go to Textures.
  void Upload();
  void Clear();
  std::size_t PageCount() const { return _pages.size(); }
  std::size_t GlyphCount() const { return _glyphs.size(); }

 private:
  struct Page {
    engine::Bitmap image;
    TextureId texture = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool dirty = false;
  };
  struct Key {
    const Font* font;
    int glyph;
    int pixelSize;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  AtlasGlyph Rasterise(const Font& font, int glyph, int pixelSize);
  // A free spot for w x h pixels; false when a fresh page could not hold it either.
  bool Place(int w, int h, std::size_t& page, int& x, int& y);
  bool FitsOnPage(Page& page, int w, int h, int& x, int& y) const;
  void AddPage();

  std::vector<Page> _pages;
  std::unordered_map<Key, AtlasGlyph, KeyHash> _glyphs;
};

}  // namespace engine::ui
