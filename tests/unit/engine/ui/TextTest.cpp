/*
 * Checks label text on its way from bytes to quads: UTF-8 decoding, line breaking, shrinking to a
 * box, alignment, kerning, rich-text tags and glyph rasterising. The label tests build a UiWorld,
 * hang a Text under a canvas through MakeLabel, and then mainly read Layout() for lines and glyphs
 * or the world's Draw() for quads and colours. Several change the Text's public fields between
 * calls, so they also check that Layout() picks up new values. The font library is one shared
 * instance, so the test that swaps its files has to put them back.
 */
#include <fstream>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/unit/engine/ui/UiWorld.h"

namespace {

using engine::ui::FontLibrary;
using engine::ui::Text;
using engine::ui::TextAnchor;
using uitest::UiWorld;

struct Label {
  engine::SceneObject* object;
  Text* text;
};

Label MakeLabel(UiWorld& world, const std::string& content, glm::vec2 size = {600, 200}, float fontSize = 40) {
  auto* object = world.Element("label", world.Canvas(), {0, 0}, size);
  auto* text = object->AddComponent<Text>();
  text->text = content;
  text->fontSize = fontSize;
  return {object, text};
}

// Walks the glyph range [firstGlyph, firstGlyph + glyphCount) of one line. Spaces have no glyph in
// the layout, so the returned text lacks them and the expected strings are written without them.
// The line index is not checked here; callers assert the line count first.
std::u32string LineText(const engine::ui::TextLayout& layout, std::size_t line) {
  std::u32string s;
  const auto& l = layout.lines[line];
  for (std::size_t g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) s += layout.glyphs[g].codepoint;
  return s;
}

TEST(TextLayout, WrapsAtSpacesInsideTheWidth) {
  UiWorld world;
  Label label = MakeLabel(world, "one two three four five six seven", {300, 400});
  const auto& wrapped = label.text->Layout();
  ASSERT_GT(wrapped.lines.size(), 2u);
  std::u32string joined;
  for (std::size_t i = 0; i < wrapped.lines.size(); ++i) {
    EXPECT_LE(wrapped.lines[i].width, 300.0f) << i;
    EXPECT_GT(wrapped.lines[i].width, 0.0f) << i;
    joined += LineText(wrapped, i);
  }
  EXPECT_EQ(joined, U"onetwothreefourfivesixseven");  // every word kept whole, in order
  EXPECT_EQ(LineText(wrapped, 0).substr(0, 3), U"one");

  label.text->wrap = false;
  const auto& single = label.text->Layout();
  EXPECT_EQ(single.lines.size(), 1u);
  EXPECT_GT(single.size.x, 300.0f);
}

// A hyphenated word breaks after its hyphen, which stays at the end of the line; a space later
// on the line is still the better break.
TEST(TextLayout, AHyphenatedWordBreaksAfterItsHyphen) {
  UiWorld world;
  Label label = MakeLabel(world, "LANCE-MISSILES", {300, 400});
  const auto& layout = label.text->Layout();
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_FALSE(layout.splitsWord);
  EXPECT_EQ(LineText(layout, 0), U"LANCE-");
  EXPECT_EQ(LineText(layout, 1), U"MISSILES");
  Label other = MakeLabel(world, "AB-CD EFGH", {200, 400});
  const auto& spaced = other.text->Layout();
  ASSERT_EQ(spaced.lines.size(), 2u);
  EXPECT_EQ(LineText(spaced, 0), U"AB-CD");
}

TEST(TextLayout, AWordWiderThanTheBoxBreaksBetweenLetters) {
  UiWorld world;
  Label label = MakeLabel(world, "ab Nepřekonatelný", {120, 400});
  const auto& layout = label.text->Layout();
  ASSERT_GE(layout.lines.size(), 3u);
  EXPECT_EQ(LineText(layout, 0), U"ab");
  for (const auto& line : layout.lines) EXPECT_LE(line.width, 120.0f);
  EXPECT_TRUE(layout.splitsWord);
  EXPECT_FALSE(layout.FitsIn({120, 400}));
}

// A label with a smallest size shrinks until its longest word fits and every break falls between
// words; one without keeps its size; the smallest size is a floor, and rich-text sizes shrink alike.
TEST(TextLayout, ALabelWithASmallestSizeShrinksUntilItFitsBetweenWords) {
  UiWorld world;
  Label label = MakeLabel(world, "ab Nepřekonatelný", {120, 400});
  ASSERT_TRUE(label.text->Layout().splitsWord);
  label.text->minFontSize = 10;
  const auto& fitted = label.text->Layout();
  EXPECT_FALSE(fitted.splitsWord);
  EXPECT_TRUE(fitted.FitsIn({120, 400}));
  EXPECT_EQ(fitted.lines.size(), 2u);
  EXPECT_LT(label.text->FittedFontSize(), 40);
  EXPECT_GT(label.text->FittedFontSize(), 10);
  EXPECT_FLOAT_EQ(fitted.glyphs.front().size, label.text->FittedFontSize());

  label.text->text = "ab";  // fits as it is
  // The previous text had been shrunk, so a return to 40 shows that the fit starts again from
  // fontSize and not from the last fitted size.
  EXPECT_EQ(label.text->Layout().glyphs.front().size, 40);
  EXPECT_FLOAT_EQ(label.text->FittedFontSize(), 40);

  label.text->text = "Nepřekonatelný";
  label.text->minFontSize = 36;  // too large to fit: stops there
  EXPECT_FLOAT_EQ(label.text->FittedFontSize(), 40);  // not laid out again yet
  EXPECT_TRUE(label.text->Layout().splitsWord);
  EXPECT_FLOAT_EQ(label.text->FittedFontSize(), 36);

  label.text->text = "<size=80>Nepřekonatelný</size>";
  label.text->minFontSize = 5;
  const auto& rich = label.text->Layout();
  EXPECT_FALSE(rich.splitsWord);
  // A size tag is scaled by the same factor as the label, fitted size over fontSize. If the label
  // of 40 shrank to 20, the 80 in the tag would become 80 * 20 / 40 = 40.
  EXPECT_NEAR(rich.glyphs.front().size, 80 * label.text->FittedFontSize() / 40, 1e-3f);

  label.text->text = "two lines\nof text";  // too tall for the box: shrinks in height too
  label.object->GetComponent<engine::ui::RectTransform>()->sizeDelta = {600, 60};
  const auto& tall = label.text->Layout();
  EXPECT_EQ(tall.lines.size(), 2u);
  EXPECT_LE(tall.size.y, 60.0f);
}

TEST(TextLayout, LineBreaksAndLineSpacing) {
  UiWorld world;
  Label label = MakeLabel(world, "a\nb\n\nc");
  const auto& layout = label.text->Layout();
  ASSERT_EQ(layout.lines.size(), 4u);
  EXPECT_EQ(layout.lines[2].glyphCount, 0u);
  const float step = layout.lines[1].top - layout.lines[0].top;
  EXPECT_NEAR(step, 40 * FontLibrary::Instance().Face(engine::ui::FontStyle::Normal)->LineHeight(), 1e-3f);
  label.text->lineSpacing = 1.5f;
  const auto& spaced = label.text->Layout();
  EXPECT_NEAR(spaced.lines[3].top - spaced.lines[0].top, 3 * 1.5f * step, 1e-3f);
}

struct Gaps {
  float left, right, top, bottom;
};

// How far the drawn glyphs stay from each edge of the label's rectangle, in window pixels.
Gaps GlyphGaps(UiWorld& world, const Label& label) {
  const auto rect = engine::ui::RectTransform::Of(*label.object).ScreenRect();
  // Starting from the opposite infinities lets the first corner replace both bounds. With nothing
  // drawn the gaps stay infinite, which fails the edge and centring checks instead of passing a
  // blank label.
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  // Draw() returns a list by value; naming its quads member directly in the loop header keeps that
  // temporary alive until the loop ends. Every quad counts, so the world must draw nothing but the
  // label.
  for (const auto& q : world.Draw().quads)
    for (glm::vec2 c : q.corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
  return {lo.x - rect.x, rect.x + rect.width - hi.x, lo.y - rect.y, rect.y + rect.height - hi.y};
}

class TextAlignment : public testing::TestWithParam<TextAnchor> {};

TEST_P(TextAlignment, PlacesTheBlockAgainstTheNamedEdges) {
  UiWorld world;
  Label label = MakeLabel(world, "Hill", {600, 400}, 50);
  label.text->alignment = GetParam();
  const Gaps g = GlyphGaps(world, label);
  // Relies on the anchors being numbered row by row, three to a row, from the upper left: value 5
  // gives column 5 % 3 = 2 and row 5 / 3 = 1, the middle right.
  const int column = static_cast<int>(GetParam()) % 3, row = static_cast<int>(GetParam()) / 3;
  const float em = 50, near = 0.3f * em;  // side bearings, the space above capitals, the descent
  if (column == 0) { EXPECT_LT(g.left, near); }
  if (column == 1) { EXPECT_NEAR(g.left, g.right, 2.0f); }
  if (column == 2) { EXPECT_LT(g.right, near); }
  if (row == 0) { EXPECT_LT(g.top, near); }
  if (row == 1) { EXPECT_NEAR(g.top, g.bottom, 0.15f * em); }
  if (row == 2) { EXPECT_LT(g.bottom, near); }
  EXPECT_GT(std::min({g.left, g.right, g.top, g.bottom}), -1.0f);  // inside the rectangle
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         testing::Values(TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight,
                                         TextAnchor::MiddleLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight,
                                         TextAnchor::LowerLeft, TextAnchor::LowerCenter, TextAnchor::LowerRight));

class TextScripts : public testing::TestWithParam<const char*> {};

// Every letter has a glyph in the face, is rasterised, and lands in the draw list.
TEST_P(TextScripts, EveryLetterBecomesAGlyphQuad) {
  UiWorld world;
  Label label = MakeLabel(world, GetParam(), {1000, 200});
  const auto& layout = label.text->Layout();
  std::size_t letters = 0;
  for (char32_t cp : engine::ui::DecodeUtf8(GetParam())) letters += cp != ' ';
  ASSERT_EQ(layout.glyphs.size(), letters);
  // Glyph 0 is the missing-glyph box in TrueType fonts, so a nonzero index means the face really
  // has the letter.
  for (const auto& g : layout.glyphs) EXPECT_NE(g.glyph, 0) << static_cast<std::uint32_t>(g.codepoint);
  const auto quads = world.Draw().quads;
  ASSERT_EQ(quads.size(), letters);
  for (const auto& q : quads) {
    const engine::Bitmap* atlas = engine::Textures::Get(q.texture);
    ASSERT_NE(atlas, nullptr);
    int covered = 0;
    // The uvs are fractions of the atlas, with corners 0 and 2 opposite each other, so multiplying
    // by its size gives the glyph's texel rectangle. The loop counts texels whose fourth byte, the
    // alpha, is above 128; a quad pointing at an empty patch would count none.
    for (int y = static_cast<int>(q.uvs[0].y * atlas->height); y < static_cast<int>(q.uvs[2].y * atlas->height); ++y)
      for (int x = static_cast<int>(q.uvs[0].x * atlas->width); x < static_cast<int>(q.uvs[2].x * atlas->width); ++x)
        covered += atlas->rgba[(static_cast<std::size_t>(y) * atlas->width + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextScripts,
                         testing::Values("Привет мир", "Zażółć gęślą jaźń", "Příliš žluťoučký kůň", "Straße Ça où",
                                         "ЁЖЩЪЫЭЮЯ ёжщъыэюя"));

TEST(TextLayout, BrokenUtf8IsDrawnAsReplacementCharacters) {
  UiWorld world;
  // FF can never start a character, C3 needs a continuation byte but meets "(", and E2 82 lacks
  // its third byte. That is one replacement for each of the first two and two for the last, so
  // with o, k and "(" there are 7 glyphs and 7 quads.
  Label label = MakeLabel(world, "ok\xFF\xC3(\xE2\x82");
  const auto& layout = label.text->Layout();
  std::u32string seen;
  for (const auto& g : layout.glyphs) seen += g.codepoint;
  EXPECT_EQ(seen, U"ok\uFFFD\uFFFD(\uFFFD\uFFFD");
  EXPECT_EQ(world.Draw().quads.size(), 7u);
}

// A bad byte becomes one U+FFFD and decoding resumes at the very next byte, so the cut-short E2 82
// costs two replacements but the z after it survives. In these literals a hex escape swallows any
// hex digits that follow it, which z is not.
TEST(Utf8, DecodesWellFormedAndReplacesEachBadByte) {
  using engine::ui::DecodeUtf8;
  EXPECT_EQ(DecodeUtf8("aż\xF0\x9F\x98\x80"), U"aż\U0001F600");
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");              // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");    // a surrogate
  EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD");  // past U+10FFFF
  EXPECT_EQ(DecodeUtf8("\x80z"), U"\uFFFDz");                      // a stray continuation
  EXPECT_EQ(DecodeUtf8("\xE2\x82z"), U"\uFFFD\uFFFDz");            // cut short
}

TEST(TextDraw, RichColoursTintTheirGlyphsAndKeepTheLabelsAlpha) {
  UiWorld world;
  Label label = MakeLabel(world, "<color=green>49</color>/100");
  label.text->color = {1, 1, 1, 0.5f};
  const auto quads = world.Draw().quads;
  ASSERT_EQ(quads.size(), 6u);
  // The tag's green is 0, 128, 0 in bytes and brings no alpha of its own, so the 0.5 comes from
  // the label. The tags draw nothing: "49" gives quads 0 and 1, "/100" gives 2 to 5.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(quads[i].color, glm::vec4(0, 128 / 255.0f, 0, 0.5f)) << i;
  for (int i = 2; i < 6; ++i) EXPECT_EQ(quads[i].color, glm::vec4(1, 1, 1, 0.5f)) << i;
}

TEST(TextDraw, SizeAndBoldTagsChangeTheGlyphs) {
  UiWorld world;
  Label label = MakeLabel(world, "W<b>W</b><size=80>W</size>");
  const auto& g = label.text->Layout().glyphs;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_NE(g[0].font, g[1].font);
  EXPECT_GT(g[1].font->Advance(g[1].glyph), g[0].font->Advance(g[0].glyph));
  EXPECT_EQ(g[2].size, 80);
  EXPECT_EQ(g[0].size, 40);
}

TEST(TextLayout, KerningPullsPairsTogether) {
  UiWorld world;
  Label label = MakeLabel(world, "A");
  const float a = label.text->Layout().size.x;
  label.text->text = "V";
  const float v = label.text->Layout().size.x;
  label.text->text = "AV";
  EXPECT_LT(label.text->Layout().size.x, a + v - 1);
}

struct CrispCase {
  glm::vec2 window;
  float scale;
};

void PrintTo(const CrispCase& c, std::ostream* os) {
  *os << c.window.x << "x" << c.window.y << " scale " << c.scale;
}

class TextCrisp : public testing::TestWithParam<CrispCase> {};

// One atlas texel per window pixel, on whole pixels, whatever the window and the label's scale.
TEST_P(TextCrisp, GlyphsAreRasterisedAtTheirScreenSize) {
  UiWorld world(GetParam().window);
  Label label = MakeLabel(world, "Ready", {600, 200}, 36);
  label.object->transform.SetLocalScale(glm::vec3(GetParam().scale));
  const auto quads = world.Draw().quads;
  ASSERT_FALSE(quads.empty());
  for (const auto& q : quads) {
    // Height in uv times the page size gives texels, and the quad's height in window pixels must
    // match it. A glyph rasterised at another size and then stretched would be off by that ratio,
    // such as 20 texels squeezed into 10 pixels.
    const float texels = (q.uvs[2].y - q.uvs[0].y) * engine::ui::FontAtlas::kPageSize;
    EXPECT_NEAR(q.corners[3].y - q.corners[0].y, texels, 1e-2f);
    EXPECT_NEAR(q.corners[0].x, std::round(q.corners[0].x), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, TextCrisp,
                         testing::Values(CrispCase{{1080, 1920}, 1}, CrispCase{{540, 960}, 1}, CrispCase{{1920, 1080}, 1},
                                         CrispCase{{1080, 1920}, 0.5f}));

TEST(TextDraw, InspectorShowsTheRawMarkup) {
  struct Collect : engine::Inspector {
    std::string text;
    void Field(std::string_view name, const engine::Value& v) override {
      if (name == "text") text = std::get<std::string>(v);
    }
  } collect;
  UiWorld world;
  MakeLabel(world, "<color=green>49</color>/100").text->Inspect(collect);
  EXPECT_EQ(collect.text, "<color=green>49</color>/100");
}

// Puts the real faces back whatever a test did to them.
struct FontFilesGuard {
  // Runs on every normal way out of the test, an early return included. The library outlives the
  // test, so without this later tests would draw with the broken files.
  ~FontFilesGuard() { FontLibrary::Instance().SetFontFiles(FontLibrary::kRegularPath, FontLibrary::kBoldPath); }
};

TEST(TextDraw, AMissingOrBrokenFontLogsOnceAndDrawsNothing) {
  FontFilesGuard guard;
  const std::string garbage = testing::TempDir() + "not-a-font.ttf";
  // The unnamed stream closes at the end of this statement, so the bytes are written out before
  // the library opens the file.
  std::ofstream(garbage) << "this is not a font, it only ends in .ttf";
  const struct {
    std::string path;
    const char* message;
  } cases[] = {{"/nonexistent/fonts/Missing.ttf", "UI font missing"}, {garbage, "UI font unreadable"}};
  for (const auto& c : cases) {
    UiWorld world;
    // Regular and bold share the bad path and the label uses both, yet a single message is
    // expected. The files are set after the UiWorld is built, because its constructor clears the
    // log that the counts below read.
    FontLibrary::Instance().SetFontFiles(c.path, c.path);
    Label label = MakeLabel(world, "Score <b>12</b>");
    EXPECT_TRUE(world.Draw().quads.empty()) << c.path;
    EXPECT_TRUE(world.Draw().quads.empty()) << c.path;
    EXPECT_TRUE(label.text->Layout().glyphs.empty());
    EXPECT_EQ(engine::Log::Count(c.message), 1u) << c.path;
    EXPECT_EQ(engine::Log::Count(c.path), 1u) << c.path;
  }
}

}  // namespace
