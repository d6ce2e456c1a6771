#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "art/icons/IconCanvas.h"
#include "art/icons/IconPainter.h"
#include "art/icons/Icons.h"
#include "engine/render/Textures.h"

namespace {

struct Coverage {
  int clear = 0, partial = 0, solid = 0;
  float saturation = 0;  // mean over painted pixels
};

Coverage Measure(const engine::Bitmap& image) {
  Coverage c;
  double sat = 0;
  int painted = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const int a = image.rgba[i + 3];
    if (a == 0) ++c.clear;
    else if (a == 255) ++c.solid;
    else ++c.partial;
    if (a > 128) {
      const int hi = std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
      const int lo = std::min({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
      sat += hi > 0 ? static_cast<double>(hi - lo) / hi : 0;
      ++painted;
    }
  }
  c.saturation = painted ? static_cast<float>(sat / painted) : 0;
  return c;
}

}  // namespace

class IconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
};

// Every icon is a picture with a clear surround and soft (anti-aliased) edges, registered as a
// texture of its own size.
TEST_F(IconsTest, EveryIconIsPaintedWithSoftEdgesAndRegistered) {
  const char* required[] = {"ditch", "sandBag", "razorWire", "freeze", "lavaRock", "meteorRain", "aircraft",
                            "missileLauncher", "coin", "energy", "star.empty", "star.filled", "settings", "toggle.on",
                            "toggle.off", "toggle.knob", "hand", "panel"};
  for (const char* name : required) EXPECT_NE(art::Icons::Picture(name), nullptr) << name;
  for (const std::string& name : art::Icons::Names()) {
    const engine::Bitmap* image = art::Icons::Picture(name);
    ASSERT_NE(image, nullptr) << name;
    ASSERT_FALSE(image->Empty()) << name;
    const Coverage c = Measure(*image);
    const int total = image->width * image->height;
    EXPECT_GT(c.partial, image->width / 4) << name << " has hard edges";
    EXPECT_GT(c.solid + c.partial, total / 20) << name << " is nearly empty";
    if (name.rfind("panel", 0) != 0 && name.rfind("button", 0) != 0) {
      EXPECT_GT(c.clear, 0) << name << " has no clear surround";
    }
    const engine::TextureId id = art::Icons::Texture(name);
    ASSERT_NE(id, 0u) << name;
    const engine::Bitmap* held = engine::Textures::Get(id);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->width, image->width);
    EXPECT_EQ(held->height, image->height);
    EXPECT_EQ(art::Icons::Get(name).texture, id);
  }
  EXPECT_EQ(engine::Log::Count("Warning"), 0u);
}

TEST_F(IconsTest, LockedFacesAreGreyedVersionsOfTheirButtons) {
  for (const char* name : {"ditch", "sandBag", "razorWire", "freeze", "lavaRock", "meteorRain", "aircraft", "missileLauncher"}) {
    const engine::Bitmap* open = art::Icons::Picture(name);
    const engine::Bitmap* locked = art::Icons::Picture(std::string(name) + ".locked");
    ASSERT_TRUE(open && locked) << name;
    EXPECT_EQ(open->width, locked->width);
    EXPECT_LT(Measure(*locked).saturation, Measure(*open).saturation * 0.7f) << name;
    EXPECT_NE(open->rgba, locked->rgba);
  }
}

TEST_F(IconsTest, TexturesAreRegisteredAgainAfterTheTableIsCleared) {
  const engine::TextureId before = art::Icons::Texture("coin");
  ASSERT_NE(before, 0u);
  engine::Textures::Clear();
  const engine::TextureId other = engine::Textures::Add(engine::Bitmap{2, 2, std::vector<std::uint8_t>(16, 9)});
  const engine::TextureId after = art::Icons::Texture("coin");
  ASSERT_NE(after, 0u);
  EXPECT_NE(after, other) << "the coin must not point at someone else's picture";
  EXPECT_EQ(engine::Textures::Get(after)->width, art::Icons::Picture("coin")->width);
}

TEST_F(IconsTest, UnknownIconsDrawPlainAndAreReportedOnce) {
  EXPECT_EQ(art::Icons::Texture("trophy"), 0u);
  EXPECT_EQ(art::Icons::Get("trophy").texture, 0u);
  EXPECT_EQ(art::Icons::Picture("trophy"), nullptr);
  EXPECT_EQ(engine::Log::Count("no icon named \"trophy\""), 1u);
}

// Coverage follows the shape's distance: inside solid, outside clear, a one-pixel ramp between.
TEST(IconCanvas, ShapesAreCoveredByTheirDistance) {
  art::IconCanvas canvas(32, 32);
  canvas.Fill(art::Shape2D::Circle({16, 16}, 10), glm::vec4(1, 0, 0, 1));
  canvas.Fill(art::Shape2D::RoundRect({2, 2}, {8, 8}, 0).Cut(art::Shape2D::Circle({2, 2}, 3)), glm::vec4(0, 0, 1, 1));
  const engine::Bitmap image = canvas.ToBitmap();
  auto alpha = [&](int x, int y) { return image.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3]; };
  auto red = [&](int x, int y) { return image.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4]; };
  EXPECT_EQ(alpha(16, 16), 255);
  EXPECT_EQ(red(16, 16), 255);
  EXPECT_EQ(alpha(16, 2), 0);                             // 14 px from the centre
  EXPECT_GT(alpha(25, 16), 0);                            // pixel centre 9.5 px out: inside
  EXPECT_LT(alpha(26, 16), 255);                          // 10.5 px: on the rim
  EXPECT_EQ(alpha(2, 2), 0);                              // cut out of the square
  EXPECT_EQ(alpha(6, 6), 255);
  EXPECT_EQ(image.rgba[(static_cast<std::size_t>(6) * 32 + 6) * 4 + 2], 255);
}

// A canvas with a scale draws the same picture at more pixels: the edge's ramp stays one pixel
// wide and gradients run over the shape in units.
TEST(IconCanvas, AScaleDrawsTheSameShapesAtMorePixels) {
  art::IconCanvas canvas(64, 64, 4);
  EXPECT_EQ(canvas.Size(), glm::vec2(16, 16));
  canvas.Fill(art::Shape2D::Circle({8, 8}, 5), glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1));
  const engine::Bitmap image = canvas.ToBitmap();
  auto at = [&](int x, int y, int c) { return image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + c]; };
  EXPECT_EQ(at(32, 32, 3), 255);
  EXPECT_EQ(at(32, 10, 3), 0);   // 5.5 units above the centre
  EXPECT_EQ(at(32, 13, 3), 255); // 4.6 units: inside
  EXPECT_GT(at(32, 13, 0), 200); // the top of the gradient is red
  EXPECT_GT(at(32, 50, 2), 200); // its bottom blue
  int ramp = 0;                  // partly covered pixels along one row through the centre
  for (int x = 0; x < 64; ++x) ramp += at(x, 32, 3) > 0 && at(x, 32, 3) < 255;
  EXPECT_LE(ramp, 4);
}

// The game's own icon at each size of the desktop's theme: square, rounded (clear corners, a
// solid middle), and one picture at every size, not a crop or a blur of one size.
TEST(AppIcon, EveryThemeSizeIsTheSamePictureDrawnForItsSize) {
  auto pixel = [](const engine::Bitmap& image, int x, int y, int c) {
    return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c]);
  };
  for (int size : {48, 64, 128, 256, 512}) {
    const engine::Bitmap icon = art::IconPainter::PaintAppIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    EXPECT_EQ(pixel(icon, 0, 0, 3), 0) << size;
    EXPECT_EQ(pixel(icon, size - 1, 0, 3), 0) << size;
    EXPECT_EQ(pixel(icon, size / 2, size / 2, 3), 255) << size;
    if (size > 128) continue;
    // Against the picture drawn four times as large and averaged down.
    const engine::Bitmap big = art::IconPainter::PaintAppIcon(size * 4);
    double difference = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx) sum += pixel(big, x * 4 + dx, y * 4 + dy, c);
          difference += std::abs(sum / 16 - pixel(icon, x, y, c));
        }
    EXPECT_LT(difference / (size * size * 4), 4.0) << size;
  }
}
