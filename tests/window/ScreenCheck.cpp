// screen_check FILE start|loading|play: reads a screenshot of the game window (portrait, any
// size) and checks that the screen it shows has its text and bars where the HUD puts them: the
// start screen's level label and start button carry glyphs (in whatever language), the loading
// bar is part filled, in play the energy bar is part filled and the obstacle buttons are
// labelled. Prints one line per check; exits 1 if any failed.
#include <cstdio>
#include <functional>
#include <string>

#include "engine/render/ImageFile.h"

namespace {

struct Rgb {
  float r, g, b;
};

// A rectangle in canvas units (the 1080 x 1920 reference canvas, origin top left).
struct CanvasRect {
  float x0, y0, x1, y1;
};

class Shot {
 public:
  explicit Shot(engine::Bitmap image) : _image(std::move(image)), _scale(_image.width / 1080.0f) {}

  // The share of the rectangle's pixels that pass, and how often rows switch between passing
  // and failing (glyph strokes make many switches, a flat panel none).
  void Measure(CanvasRect r, const std::function<bool(Rgb)>& test, float& share, int& edges) const {
    int total = 0, passed = 0;
    edges = 0;
    for (int y = Px(r.y0); y < Px(r.y1); ++y) {
      bool previous = false;
      for (int x = Px(r.x0); x < Px(r.x1); ++x) {
        if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) continue;
        const bool now = test(At(x, y));
        ++total;
        passed += now;
        edges += now != previous;
        previous = now;
      }
    }
    share = total ? static_cast<float>(passed) / static_cast<float>(total) : 0;
  }

 private:
  int Px(float canvasUnits) const { return static_cast<int>(canvasUnits * _scale); }
  Rgb At(int x, int y) const {
    const std::uint8_t* p = &_image.rgba[(static_cast<std::size_t>(y) * _image.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
  engine::Bitmap _image;
  float _scale;
};

bool White(Rgb c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool Golden(Rgb c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.35f; }
bool Dark(Rgb c) { return c.r < 0.35f && c.g < 0.35f && c.b < 0.4f; }
bool Cyan(Rgb c) { return c.r < 0.5f && c.g > 0.7f && c.b > 0.8f; }

int failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok" : "FAIL", what.c_str());
  failures += ok ? 0 : 1;
}

void CheckText(const Shot& shot, CanvasRect r, const std::string& name, bool (*ink)(Rgb) = White) {
  float share;
  int edges;
  shot.Measure(r, ink, share, edges);
  Check(share > 0.02f && share < 0.6f && edges > 40,
        name + " has glyphs (ink share " + std::to_string(share) + ", strokes " + std::to_string(edges) + ")");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screen_check FILE start|loading|play\n");
    return 2;
  }
  std::string error;
  engine::Bitmap image = engine::ImageFile::ReadPng(argv[1], error);
  if (image.Empty()) {
    std::fprintf(stderr, "screen_check: %s\n", error.c_str());
    return 1;
  }
  Check(image.height * 9 == image.width * 16, "portrait window of 9:16 (" + std::to_string(image.width) + "x" +
                                                  std::to_string(image.height) + ")");
  const Shot shot(std::move(image));
  const std::string mode = argv[2];
  if (mode == "start") {
    CheckText(shot, {100, 280, 980, 420}, "the level label");
    CheckText(shot, {200, 1745, 880, 1835}, "the start button");
  } else if (mode == "loading") {
    CheckText(shot, {0, 520, 1080, 700}, "the title", Golden);
    float share;
    int edges;
    shot.Measure({160, 1316, 924, 1364}, Golden, share, edges);
    Check(share > 0.1f && share < 0.9f, "the loading bar is part filled (" + std::to_string(share) + ")");
  } else if (mode == "play") {
    float share;
    int edges;
    shot.Measure({80, 1446, 870, 1490}, Cyan, share, edges);
    Check(share > 0.1f && share < 0.95f, "the energy bar is part filled (" + std::to_string(share) + ")");
    CheckText(shot, {40, 1650, 1040, 1695}, "the obstacle buttons' labels", Dark);
  } else {
    std::fprintf(stderr, "screen_check: unknown screen \"%s\"\n", mode.c_str());
    return 2;
  }
  return failures ? 1 : 0;
}
