// window_check FILE WIDTH HEIGHT: reads a screenshot of `gravelmoor --demo --at 1.5` and
// checks it has the window's size, is not blank, and shows the ground, the fill bar and the
// label where the demo puts them. Prints one line per check; exits 1 if any failed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "app/DemoScene.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/CanvasFit.h"

namespace {

using app::DemoLayout;

// Measures a screenshot of the demo by counting pixels that pass colour tests inside rectangles.
// The size is checked first, because the later regions are worked out from it: the ground band as
// fractions of the window, the bar and label from the demo's own layout, converted from canvas
// units. Shot answers how much of a region passes a test and how often its rows change, and main
// holds those numbers against thresholds. Check prints each verdict and counts failures, which
// decide the exit code.
struct Rgb {
  float r, g, b;
};

// Edges may be fractional; the loops cut them to whole pixels and leave out max, so x from 10.7 to
// 13.2 covers columns 10, 11 and 12.
struct Region {
  glm::vec2 min, max;  // window pixels
};

class Shot {
 public:
  explicit Shot(engine::Bitmap image) : _image(std::move(image)) {}

  // Does no bounds check, so callers must clip first. Pixels lie row by row, four bytes each: in
  // an image 400 wide, (3, 2) starts at byte (2 * 400 + 3) * 4 = 3212. Alpha is ignored.
  Rgb At(int x, int y) const {
    const std::uint8_t* p = &_image.rgba[(static_cast<std::size_t>(y) * _image.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  // The share of the region's pixels that pass the test.
  float Share(Region r, const std::function<bool(Rgb)>& test) const {
    int total = 0, passed = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
        // Pixels outside the image count neither as passed nor in the total, so a region that
        // sticks out is judged by its visible part.
        if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) continue;
        ++total;
        passed += test(At(x, y)) ? 1 : 0;
      }
    // A region with no pixels gives 0, which fails the minimum shares asked for below instead of
    // dividing by zero.
    return total ? static_cast<float>(passed) / static_cast<float>(total) : 0;
  }
  // Changes between passing and failing pixels along the region's rows.
  int Edges(Region r, const std::function<bool(Rgb)>& test) const {
    int edges = 0;
    for (int y = std::max(static_cast<int>(r.min.y), 0); y < std::min(static_cast<int>(r.max.y), _image.height); ++y) {
      // Each row starts as failing, so a row that begins with a passing pixel counts an edge
      // there, while one that ends on a passing pixel gets no closing edge. Fail, pass, pass, fail
      // makes 2.
      bool previous = false;
      for (int x = std::max(static_cast<int>(r.min.x), 0); x < std::min(static_cast<int>(r.max.x), _image.width); ++x) {
        const bool now = test(At(x, y));
        edges += now != previous ? 1 : 0;
        previous = now;
      }
    }
    return edges;
  }
  std::size_t DistinctColours() const {
    std::set<std::uint32_t> seen;
    // Steps 28 bytes, so it samples every seventh pixel, and packs red, green and blue into one
    // number for the set.
    for (std::size_t i = 0; i + 3 < _image.rgba.size(); i += 4 * 7)
      seen.insert(_image.rgba[i] << 16 | _image.rgba[i + 1] << 8 | _image.rgba[i + 2]);
    return seen.size();
  }

 private:
  engine::Bitmap _image;
};

bool Near(Rgb c, glm::vec4 want, float tolerance) {
  return std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance && std::abs(c.b - want.b) < tolerance;
}

int g_failed = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++g_failed;
}

// Rounds to the nearest whole percent: 0.876 gives 87.6 + 0.5, cut to 88.
std::string Percent(float share) { return std::to_string(static_cast<int>(share * 100 + 0.5f)) + "%"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: window_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  std::string error;
  engine::Bitmap image = engine::ImageFile::ReadPng(argv[1], error);
  if (image.Empty()) {
    std::fprintf(stderr, "window_check: %s\n", error.c_str());
    return 1;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  Check(image.width == width && image.height == height,
        "size " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", expected " + argv[2] + "x" + argv[3]);
  // Going on would measure the wrong places, as everything below is placed by the expected width
  // and height.
  if (image.width != width || image.height != height) return 1;
  // The bitmap moves into shot, so image must not be read after this.
  const Shot shot(std::move(image));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  Check(shot.DistinctColours() > 200, "not blank: " + std::to_string(shot.DistinctColours()) + " distinct colours sampled");

  // The bottom of the view looks down on the ground in front of the camera.
  const float ground = shot.Share({{w * 0.1f, h * 0.88f}, {w * 0.9f, h * 0.98f}},
                                  [](Rgb c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; });
  // Green must lead both red and blue by more than 0.05, which grey or white pixels do not. Just
  // under a fifth of the band may show something else.
  Check(ground > 0.8f, "ground: " + Percent(ground) + " of the bottom band is green");

  const engine::ui::CanvasFit fit = engine::ui::CanvasFit::ForWindow({w, h});
  auto toWindow = [&](glm::vec2 min, glm::vec2 max) { return Region{fit.CanvasToWindow(min), fit.CanvasToWindow(max)}; };
  const Region bar = toWindow(DemoLayout::kBarMin, DemoLayout::kBarMax);
  // The time must match the --at 1.5 the screenshot was taken with, or the expected fill is off.
  const float fill = DemoLayout::BarFill(1.5);
  const float barWidth = bar.max.x - bar.min.x, barHeight = bar.max.y - bar.min.y;
  // Both samples keep to the middle half of the bar's height and stay clear of its ends and of the
  // fill's edge, where colours blend. For a bar 200 pixels wide filled to 0.6, this one runs from
  // 6 to 114 and the empty one from 124 to 198.
  const Region filled{{bar.min.x + barWidth * 0.03f, bar.min.y + barHeight * 0.25f},
                      {bar.min.x + barWidth * (fill - 0.03f), bar.max.y - barHeight * 0.25f}};
  const Region empty{{bar.min.x + barWidth * (fill + 0.02f), bar.min.y + barHeight * 0.25f},
                     {bar.max.x - barWidth * 0.01f, bar.max.y - barHeight * 0.25f}};
  const float filledShare = shot.Share(filled, [](Rgb c) { return Near(c, DemoLayout::kBarFill, 0.12f); });
  const float emptyShare = shot.Share(empty, [](Rgb c) { return Near(c, DemoLayout::kBarTrack, 0.08f); });
  Check(filledShare > 0.9f, "bar: " + Percent(filledShare) + " of its filled part (" + Percent(fill) + ") is the fill colour");
  Check(emptyShare > 0.9f, "bar: " + Percent(emptyShare) + " of the rest is the track colour");

  const Region label = toWindow(DemoLayout::kLabelMin, DemoLayout::kLabelMax);
  const float white = shot.Share(label, [](Rgb c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
  const float highlight = shot.Share(label, [](Rgb c) { return Near(c, DemoLayout::kLabelHighlight, 0.12f); });
  // The three shares need not add up to 1, since blended pixels at glyph borders may match none of
  // the tests.
  const float dark = shot.Share(label, [](Rgb c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.35f; });
  Check(white > 0.02f, "label: " + Percent(white) + " of its box is white glyphs");
  Check(highlight > 0.01f, "label: " + Percent(highlight) + " of its box is the rich-text colour");
  Check(dark > 0.5f, "label: " + Percent(dark) + " of its box is the dark strip behind the text");
  // Letters have edges; a filled box would pass the colour checks above.
  const int edges = shot.Edges(label, [](Rgb c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
  // The count is summed over all rows: a row crossing three separate strokes adds 6, so eleven
  // such rows are enough with 66 and ten are not.
  Check(edges > 60, "label: " + std::to_string(edges) + " glyph edges along its rows");
  return g_failed ? 1 : 0;
}
