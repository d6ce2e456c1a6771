/*
 * Turns styled runs into positioned glyphs in passes: the runs become one flat list of items, the
 * list is cut into index ranges, each range is placed from the left edge downwards, and the
 * finished block is shifted to its anchor. Alignment has to come last because it needs each line's
 * width and the total height. Ranges index the items, while a line's glyph indices refer to the
 * output, which leaves out spaces, so the two must not be mixed. Placed glyphs keep the font
 * pointers passed in.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

constexpr float kWrapSlack = 1e-3f;  // a line exactly as wide as the box still fits

// One decoded character, its advance already scaled to label units. A newline stays in the list
// with no advance, so that BreakLines can see it.
struct Item {
  char32_t cp;
  const Font* font;
  int glyph;
  float size;
  float advance;
  glm::vec4 color;
  bool colored;
};

using Range = std::pair<std::size_t, std::size_t>;  // items [first, second)

// The regular face must not be null here; Build returns early without one. A run size of 0 or
// below takes the label's size.
std::vector<Item> Itemise(const std::vector<TextRun>& runs, const Font* regular, const Font* bold, float fontSize) {
  std::vector<Item> items;
  for (const TextRun& run : runs) {
    const Font* font = run.bold && bold ? bold : regular;
    const float size = run.size > 0 ? run.size : fontSize;
    for (char32_t cp : DecodeUtf8(run.text)) {
      if (cp == '\t') cp = ' ';
      if (cp < 0x20 && cp != '\n') continue;  // carriage returns and other controls draw nothing
      const int glyph = cp == '\n' ? 0 : font->GlyphIndex(cp);
      const float advance = cp == '\n' ? 0 : font->Advance(glyph) * size;
      items.push_back({cp, font, glyph, size, advance, run.color, run.colored});
    }
  }
  return items;
}

// Only neighbours on the same line with the same face and size are kerned, so a line's first item
// sits exactly at x = 0.
float KernBefore(const std::vector<Item>& items, std::size_t lineStart, std::size_t i) {
  if (i <= lineStart) return 0;
  const Item& a = items[i - 1];
  const Item& b = items[i];
  if (a.font != b.font || a.size != b.size) return 0;
  return a.font->Kerning(a.glyph, b.glyph) * b.size;
}

float Measure(const std::vector<Item>& items, std::size_t first, std::size_t last) {
  float x = 0;
  for (std::size_t i = first; i < last; ++i) x += KernBefore(items, first, i) + items[i].advance;
  return x;
}

// Greedy breaking. With a box 10 wide and letters and spaces 2 wide, unkerned, "ab cdef" overflows
// at e (10 + 2): the line becomes items [0, 2), the next starts at c with x = 4, and e and f take
// it to 8. Spaces never trigger a break, so trailing ones may hang past the edge. splitsWord is
// set but not cleared here.
std::vector<Range> BreakLines(const std::vector<Item>& items, const TextSettings& s, bool& splitsWord) {
  std::vector<Range> lines;
  // The last place the line may break: after a space (which the break drops) or after a hyphen
  // inside a word (which stays at the end of the line).
  std::size_t start = 0, lastSpace = SIZE_MAX, lastHyphen = SIZE_MAX;
  float x = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.cp == '\n') {
      lines.emplace_back(start, i);
      start = i + 1;
      x = 0;
      lastSpace = lastHyphen = SIZE_MAX;
      continue;
    }
    // After a break at a space the rest of the word may still not fit: break again inside it.
    while (s.wrap && item.cp != ' ' && i > start && x + KernBefore(items, start, i) + item.advance > s.box.x + kWrapSlack) {
      // The later of the two break points wins, which leaves the line as full as possible.
      if (lastHyphen != SIZE_MAX && (lastSpace == SIZE_MAX || lastHyphen > lastSpace)) {
        lines.emplace_back(start, lastHyphen + 1);
        start = lastHyphen + 1;
      } else if (lastSpace != SIZE_MAX) {
        lines.emplace_back(start, lastSpace);
        start = lastSpace + 1;
      } else {
        // The loop's i > start test means this line holds at least one item, so even a box of zero
        // width gets one letter per line and the loop ends.
        lines.emplace_back(start, i);
        start = i;
        splitsWord = true;
      }
      // Both marks now lie before the new start. The width is measured afresh because the new
      // first item loses its kerning.
      lastSpace = lastHyphen = SIZE_MAX;
      x = Measure(items, start, i);
    }
    if (item.cp == ' ') lastSpace = i;
    // A hyphen that starts a line or follows a space is no break point, so a minus sign stays with
    // its number.
    if (item.cp == '-' && i > start && items[i - 1].cp != ' ') lastHyphen = i;
    x += KernBefore(items, start, i) + item.advance;
  }
  // Text ending in a newline gets a final empty line here: "a\n" gives two lines, while empty text
  // gives none.
  if (!items.empty()) lines.emplace_back(start, items.size());
  return lines;
}

// Negative free space is allowed: a centred line wider than the box sticks out equally on both
// sides.
float AlignOffset(float free, int column) { return column == 0 ? 0 : column == 1 ? free * 0.5f : free; }

void PlaceLine(const std::vector<Item>& items, Range range, const Font& metrics, const TextSettings& s, float top,
               TextLayout& out) {
  TextLine line;
  line.firstGlyph = out.glyphs.size();
  line.top = top;
  float maxSize = 0;
  for (std::size_t i = range.first; i < range.second; ++i) maxSize = std::max(maxSize, items[i].size);
  if (maxSize == 0) maxSize = s.fontSize;  // an empty line still takes its height
  line.height = maxSize * metrics.LineHeight();
  // The largest size on the line sets one baseline shared by smaller letters.
  const float baseline = top + maxSize * metrics.Ascent();
  float x = 0;
  for (std::size_t i = range.first; i < range.second; ++i) {
    const Item& item = items[i];
    const float penX = x + KernBefore(items, range.first, i);
    x = penX + item.advance;
    if (item.cp == ' ') continue;
    // Spaces move the pen but not the width, so trailing ones don't push a centred or
    // right-aligned line off its place.
    line.width = x;
    out.glyphs.push_back({item.font, item.glyph, item.cp, {penX, baseline}, item.size, item.color, item.colored});
  }
  line.glyphCount = out.glyphs.size() - line.firstGlyph;
  out.lines.push_back(line);
}

void Align(TextLayout& layout, const TextSettings& s) {
  // Relies on the enum running row by row in threes: MiddleRight is 5, giving column 2 and row 1.
  const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  const float dy = AlignOffset(s.box.y - layout.size.y, row);
  for (TextLine& line : layout.lines) {
    line.left = AlignOffset(s.box.x - line.width, column);
    line.top += dy;
    for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g)
      layout.glyphs[g].pen += glm::vec2(line.left, dy);
  }
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, const Font* regular, const Font* bold,
                             const TextSettings& settings) {
  TextLayout layout;
  if (!regular) return layout;
  const std::vector<Item> items = Itemise(runs, regular, bold, settings.fontSize);
  float top = 0;
  for (Range range : BreakLines(items, settings, layout.splitsWord)) {
    PlaceLine(items, range, *regular, settings, top, layout);
    const TextLine& line = layout.lines.back();
    layout.size.x = std::max(layout.size.x, line.width);
    layout.size.y = line.top + line.height;
    top += line.height * settings.lineSpacing;
  }
  Align(layout, settings);
  return layout;
}

// A split word fails even if the block is small enough, which makes Text try a smaller size.
bool TextLayout::FitsIn(glm::vec2 box) const {
  return !splitsWord && size.x <= box.x + kWrapSlack && size.y <= box.y + kWrapSlack;
}

}  // namespace engine::ui
