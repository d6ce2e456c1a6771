/*
 * Caches rasterised glyphs in shared texture pages, keyed by font, glyph and pixel size. Get
 * rasterises on a miss, Place finds room and the pixels go into the page's own image. BeginDraw
 * belongs before the Gets of a draw, as it may replace texture ids that Get hands out; Upload
 * belongs after them, so that one update per changed page covers all new glyphs.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace engine::ui {
namespace {
constexpr int kPadding = 1;  // keeps filtering from bleeding a neighbour in
}

std::size_t FontAtlas::KeyHash::operator()(const Key& k) const {
  // The font's address is its identity here, so entries are meaningful only while that Font is
  // alive.
  std::size_t h = std::hash<const void*>{}(k.font);
  h ^= std::hash<int>{}(k.glyph) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= std::hash<int>{}(k.pixelSize) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

AtlasGlyph FontAtlas::Get(const Font& font, int glyph, int pixelSize) {
  const Key key{&font, glyph, pixelSize};
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  AtlasGlyph made = Rasterise(font, glyph, pixelSize);
  // Inserted only after Rasterise, which may clear the whole map when the pages are full. Glyphs
  // without pixels are stored too, so a space is not rasterised each time.
  return _glyphs.emplace(key, made).first->second;
}

AtlasGlyph FontAtlas::Rasterise(const Font& font, int glyph, int pixelSize) {
  AtlasGlyph out;
  const GlyphBitmap bitmap = font.Rasterise(glyph, static_cast<float>(pixelSize));
  if (bitmap.width == 0) return out;
  std::size_t pageIndex = 0;
  int x = 0, y = 0;
  // Room for the padding is asked for on all sides: a 10 by 12 bitmap takes a 12 by 14 cell, and
  // its UVs cover only the inner part.
  if (!Place(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding, pageIndex, x, y)) return out;
  Page& page = _pages[pageIndex];
  x += kPadding;
  y += kPadding;
  for (int row = 0; row < bitmap.height; ++row)
    for (int col = 0; col < bitmap.width; ++col) {
      std::uint8_t* px = &page.image.rgba[(static_cast<std::size_t>(y + row) * kPageSize + x + col) * 4];
      px[3] = bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col];
    }
  page.dirty = true;
  out.texture = page.texture;
  out.uvMin = glm::vec2(x, y) / static_cast<float>(kPageSize);
  out.uvMax = glm::vec2(x + bitmap.width, y + bitmap.height) / static_cast<float>(kPageSize);
  out.boxMin = {bitmap.left, bitmap.top};
  out.boxMax = {bitmap.left + bitmap.width, bitmap.top + bitmap.height};
  out.visible = true;
  return out;
}

bool FontAtlas::FitsOnPage(Page& page, int w, int h, int& x, int& y) const {
  // Glyphs fill a shelf from left to right. If the tallest on the first shelf is 14 high, the next
  // shelf starts at y 14. The shelf moves on even when the height test then fails, which is
  // harmless because Place is about to leave this page.
  if (page.shelfX + w > kPageSize) {  // next shelf
    page.shelfY += page.shelfHeight;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  if (page.shelfY + h > kPageSize) return false;
  x = page.shelfX;
  y = page.shelfY;
  page.shelfX += w;
  page.shelfHeight = std::max(page.shelfHeight, h);
  return true;
}

bool FontAtlas::Place(int w, int h, std::size_t& page, int& x, int& y) {
  // Refusing oversized glyphs here guarantees that the last FitsOnPage, on an empty page,
  // succeeds.
  if (w > kPageSize || h > kPageSize) return false;
  if (!_pages.empty() && FitsOnPage(_pages.back(), w, h, x, y)) {
    page = _pages.size() - 1;
    return true;
  }
  if (_pages.size() >= kMaxPages) {
    // Every size a long scale tween passed through is kept; start over rather than grow forever.
    Log::Warning("UI font atlas full: {} pages; glyphs are rasterised again", kMaxPages);
    Clear();
  }
  AddPage();
  page = _pages.size() - 1;
  return FitsOnPage(_pages.back(), w, h, x, y);
}

void FontAtlas::AddPage() {
  Page page;
  page.image.width = kPageSize;
  page.image.height = kPageSize;
  page.image.rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 255);
  // White with zero alpha: glyphs write only alpha, so filtered edges blend towards white rather
  // than black and the quad's colour does the tinting.
  for (std::size_t i = 3; i < page.image.rgba.size(); i += 4) page.image.rgba[i] = 0;
  page.texture = Textures::Add(page.image);
  _pages.push_back(std::move(page));
}

void FontAtlas::BeginDraw() {
  for (Page& page : _pages) {
    const engine::Bitmap* registered = Textures::Get(page.texture);
    // A page whose id no longer finds a bitmap of page size is registered again from its kept
    // pixels, and cached glyphs follow to the new id.
    if (registered && registered->width == kPageSize && registered->height == kPageSize) continue;
    const TextureId old = page.texture;
    page.texture = Textures::Add(page.image);
    page.dirty = false;
    for (auto& [key, glyph] : _glyphs)
      if (glyph.texture == old) glyph.texture = page.texture;
  }
}

void FontAtlas::Upload() {
  for (Page& page : _pages)
    if (page.dirty) {
      Textures::Update(page.texture, page.image);
      page.dirty = false;
    }
}

void FontAtlas::Clear() {
  _glyphs.clear();
  _pages.clear();  // their texture ids stay registered; Textures cannot remove one
}

}  // namespace engine::ui
