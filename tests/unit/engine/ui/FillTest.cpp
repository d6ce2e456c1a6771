/*
 * Draws images that are partly filled and checks the visible part by its total area, the box it
 * must stay in, and its texture coordinates. Area and box are needed together: the area alone
 * would accept the right amount in the wrong place, and the box alone would accept too little. The
 * fill cases are a table run through one parameterised test. A last test reads an image's fields
 * back through an Inspector.
 */
#include <cmath>
#include <map>

#include "engine/ui/Image.h"
#include "tests/unit/engine/ui/UiWorld.h"

namespace {

using engine::ui::FillMethod;
using engine::ui::FillOrigin;
using uitest::UiWorld;

// Shoelace formula: the cross products of consecutive corners add up to twice the area, and the
// modulo closes the loop from corner 3 to 0. For a unit square the terms are 0, 1, 1, 0, giving 2
// and so an area of 1. The absolute value makes the winding direction irrelevant, and a quad with
// two equal corners counts as the triangle it is.
float Area(const engine::Quad2D& q) {
  float twice = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) * 0.5f;
}

// The amount is what the image is given, areaFraction the share that should be seen. They differ
// where the amount is out of range: -0.5 and NaN show nothing, 1.5 shows the whole image.
struct FillCase {
  const char* name;
  FillMethod method;
  FillOrigin origin;
  bool clockwise;
  float amount;
  float areaFraction;
  // Window-space box every corner must lie in (the part that should be visible).
  glm::vec2 min, max;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FillCase. A failing case is then printed by name.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ImageFill : public testing::TestWithParam<FillCase> {};

// A 400 x 400 image centred on a 1080 x 1920 window: x 340..740, y 760..1160.
TEST_P(ImageFill, CoversTheRightShareInTheRightPlace) {
  const FillCase c = GetParam();
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* image = world.Element("bar", canvas, {0, 0}, {400, 400})->AddComponent<engine::ui::Image>();
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->fillAmount = c.amount;
  // Summed over the quads, since a radial fill may need several. Quads that overlap would be
  // counted twice and push the sum too high; gaps would leave it too low.
  float area = 0;
  for (const auto& q : world.Draw().quads) {
    area += Area(q);
    for (glm::vec2 p : q.corners) {
      EXPECT_GE(p.x, c.min.x - 1e-3f) << c.name;
      EXPECT_GE(p.y, c.min.y - 1e-3f) << c.name;
      EXPECT_LE(p.x, c.max.x + 1e-3f) << c.name;
      EXPECT_LE(p.y, c.max.y + 1e-3f) << c.name;
    }
  }
  // This is the check that matters for the empty cases, where no corner should reach the loop. For
  // a radial eighth it expects 20000, the triangle of 200 x 200 / 2 between the centre and the top
  // edge.
  EXPECT_NEAR(area, c.areaFraction * 400 * 400, 1.0f) << c.name;
}

// The boxes follow from the image's 400 pixel sides: a quarter from the right starts at 740 - 100
// = 640, a tenth from the top ends at 760 + 40 = 800. Seven eighths of a turn touch all four
// sides, so that box is the full image and the area does the work.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    testing::Values(
        FillCase{"horizontal half", FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, 0.5f, {340, 760}, {540, 1160}},
        FillCase{"horizontal from right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, 0.25f, {640, 760}, {740, 1160}},
        FillCase{"vertical from bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, 0.5f, {340, 960}, {740, 1160}},
        FillCase{"vertical from top", FillMethod::Vertical, FillOrigin::Top, true, 0.1f, 0.1f, {340, 760}, {740, 800}},
        // From the bottom clockwise on screen: six o'clock round to nine.
        FillCase{"radial quarter", FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, 0.25f, {340, 960}, {540, 1160}},
        FillCase{"radial quarter anticlockwise", FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f, 0.25f, {540, 960}, {740, 1160}},
        FillCase{"radial eighth from top", FillMethod::Radial360, FillOrigin::Top, true, 0.125f, 0.125f, {540, 760}, {740, 960}},
        FillCase{"radial half from left", FillMethod::Radial360, FillOrigin::Left, true, 0.5f, 0.5f, {340, 760}, {740, 960}},
        FillCase{"radial seven eighths", FillMethod::Radial360, FillOrigin::Right, true, 0.875f, 0.875f, {340, 760}, {740, 1160}},
        FillCase{"empty", FillMethod::Radial360, FillOrigin::Bottom, true, 0, 0, {0, 0}, {0, 0}},
        FillCase{"below empty", FillMethod::Horizontal, FillOrigin::Left, true, -0.5f, 0, {0, 0}, {0, 0}},
        FillCase{"not a number", FillMethod::Horizontal, FillOrigin::Left, true, NAN, 0, {0, 0}, {0, 0}},
        FillCase{"past full", FillMethod::Radial360, FillOrigin::Bottom, true, 1.5f, 1, {340, 760}, {740, 1160}}));

// The sprite uses the right half of its texture, u from 0.5 to 1. Half filled, it must end at u
// 0.75: the texture is cut off, not squeezed. The fill method and origin are left at their
// defaults, and v keeps its full range.
TEST(ImageFill, UvsFollowTheVisiblePart) {
  UiWorld world;
  auto* canvas = world.Canvas();
  auto* image = world.Element("bar", canvas, {0, 0}, {400, 100})->AddComponent<engine::ui::Image>();
  image->sprite = {3, {0.5f, 0}, {1, 1}};
  image->fillAmount = 0.5f;
  auto quads = world.Draw().quads;
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].uvs[0].x, 0.5f);
  EXPECT_FLOAT_EQ(quads[0].uvs[1].x, 0.75f);
  EXPECT_FLOAT_EQ(quads[0].uvs[2].y, 1.0f);
}

TEST(ImageFill, InspectorNamesTheFillAndColour) {
  struct Collect : engine::Inspector {
    std::map<std::string, engine::Value> fields;
    // The name is copied into a string because a string_view does not own its characters.
    void Field(std::string_view name, const engine::Value& v) override { fields[std::string(name)] = v; }
  } collect;
  UiWorld world;
  auto* image = world.Element("bar", world.Canvas(), {0, 0}, {10, 10})->AddComponent<engine::ui::Image>();
  image->fillAmount = 0.49f;
  image->color = {1, 0, 0.5f, 1};
  image->Inspect(collect);
  // Compared with 0.49f, not 0.49: the field was a float before it became a double, and the two
  // literals differ as doubles.
  EXPECT_DOUBLE_EQ(std::get<double>(collect.fields["fillAmount"]), 0.49f);
  // 0.5 * 255 = 127.5 is rounded up to 128, which is 80 in hex.
  EXPECT_EQ(std::get<std::string>(collect.fields["color"]), "#FF0080FF");
}

}  // namespace
