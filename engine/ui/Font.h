#pragma once
// Font: one TrueType face, read with stb_truetype. Metrics are in ems (1 = the font size),
// bitmaps are 8-bit coverage at a given pixels-per-em.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // pixels from the pen to the bitmap's left edge
  int top = 0;   // pixels from the baseline to the bitmap's top edge (y down: negative above)
  std::vector<std::uint8_t> coverage;
};

class Font {
 public:
  // Logs what went wrong and where, and returns nullptr, for a missing or unreadable file.
  static std::unique_ptr<Font> Load(const std::string& path);
  static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, const std::string& name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return _name; }
  int GlyphIndex(char32_t codepoint) const;  // 0: not in the font (draws the font's box)
  float Advance(int glyph) const;
  float Kerning(int left, int right) const;
  float Ascent() const { return _ascent; }    // above the baseline, positive
  float Descent() const { return _descent; }  // below the baseline, negative
  float LineGap() const { return _lineGap; }
  float LineHeight() const { return _ascent - _descent + _lineGap; }
  GlyphBitmap Rasterise(int glyph, float pixelsPerEm) const;

 private:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, std::string name);

  std::unique_ptr<Impl> _impl;
  std::string _name;
  float _ascent = 0;
  float _descent = 0;
  float _lineGap = 0;
};

}  // namespace engine::ui
