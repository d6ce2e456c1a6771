/*
 * Reads a TrueType face and serves its metrics in ems and its glyphs as coverage bitmaps. Load
 * reads the bytes, FromBytes checks and opens them, and the private constructor takes over the
 * finished Impl, so a Font exists only once its tables were accepted. Lookups are cached on first
 * use.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

// Private to this file so another library's copy of stb_truetype cannot clash with ours.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine::ui {

struct Font::Impl {
  // stb_truetype keeps a pointer into this buffer rather than a copy, so it must live as long as
  // info and must not be resized after stbtt_InitFont.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to ems
  // The const getters fill these caches, so a const call may still write.
  mutable std::unordered_map<char32_t, int> glyphs;
  mutable std::unordered_map<std::uint64_t, float> kerning;
  mutable std::unordered_map<int, float> advances;
};

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("UI font missing: {} could not be opened; text will not be drawn", path);
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), path);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, const std::string& name) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // stb_truetype trusts its tables; at least refuse what is plainly not a font.
  const bool looksLikeFont = impl->bytes.size() >= 12 && stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0) == 0;
  if (!looksLikeFont || !stbtt_InitFont(&impl->info, impl->bytes.data(), 0)) {
    Log::Error("UI font unreadable: {} is not a TrueType font; text will not be drawn", name);
    return nullptr;
  }
  // One over the units per em: in a face with 2048 units, an advance of 1024 becomes 0.5 em.
  impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1);
  return std::unique_ptr<Font>(new Font(std::move(impl), name));
}

Font::Font(std::unique_ptr<Impl> impl, std::string name) : _impl(std::move(impl)), _name(std::move(name)) {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &lineGap);
  _ascent = ascent * _impl->emScale;
  _descent = descent * _impl->emScale;
  _lineGap = lineGap * _impl->emScale;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

int Font::GlyphIndex(char32_t codepoint) const {
  // A single lookup both finds and reserves the entry; a code point the face lacks is cached as 0
  // too, so it is not searched for again.
  auto [it, added] = _impl->glyphs.try_emplace(codepoint, 0);
  if (added) it->second = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
  return it->second;
}

float Font::Advance(int glyph) const {
  auto [it, added] = _impl->advances.try_emplace(glyph, 0.0f);
  if (added) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, glyph, &advance, &bearing);
    it->second = advance * _impl->emScale;
  }
  return it->second;
}

float Font::Kerning(int left, int right) const {
  // Packs the ordered pair into one key, left in the high half, so (3, 7) and (7, 3) stay apart.
  // Going through uint32 stops sign extension from spilling into the other half.
  const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32 |
                            static_cast<std::uint32_t>(right);
  auto [it, added] = _impl->kerning.try_emplace(key, 0.0f);
  if (added) it->second = stbtt_GetGlyphKernAdvance(&_impl->info, left, right) * _impl->emScale;
  return it->second;
}

GlyphBitmap Font::Rasterise(int glyph, float pixelsPerEm) const {
  GlyphBitmap bitmap;
  // At 32 pixels per em and 2048 units per em the scale is 1/64, so 1024 units span 16 pixels.
  const float scale = pixelsPerEm * _impl->emScale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&_impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  bitmap.left = x0;
  bitmap.top = y0;
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  // Returning a fresh bitmap clears both sizes, so callers need to test only the width.
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};  // a space
  bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  stbtt_MakeGlyphBitmap(&_impl->info, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale,
                        glyph);
  return bitmap;
}

}  // namespace engine::ui
