// art_sheet_check SHEET.png: reads the contact sheet of `gravelmoor --art-sheet` and the cell
// list written beside it, and checks that every model, effect and icon of the game's art has a
// cell, that something was drawn in each cell (not just its background), and that each cell
// carries a label. Prints one line per failure and a summary; exits 1 if anything failed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/Models.h"
#include "art/icons/Icons.h"
#include "art/models/Effects.h"
#include "engine/render/ImageFile.h"

namespace {

constexpr float kDrawnShare = 0.01f;  // of a cell's pixels that must differ from its background
constexpr int kDifferent = 60;        // summed RGB difference that counts as drawn
constexpr int kLabelPixels = 12;      // light text pixels a label needs

int failures = 0;

void Fail(const std::string& what) {
  std::printf("FAIL %s\n", what.c_str());
  ++failures;
}

const std::uint8_t* Pixel(const engine::Bitmap& image, int x, int y) {
  return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

float DrawnShare(const engine::Bitmap& image, int x0, int y0, int w, int h, const int background[3]) {
  int drawn = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint8_t* p = Pixel(image, x, y);
      const int d = std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) + std::abs(p[2] - background[2]);
      if (d > kDifferent) ++drawn;
    }
  return static_cast<float>(drawn) / static_cast<float>(std::max(w * h, 1));
}

int LightPixels(const engine::Bitmap& image, int x0, int y0, int w, int h) {
  int light = 0;
  for (int y = y0; y < std::min(y0 + h, image.height); ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint8_t* p = Pixel(image, x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
    }
  return light;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art_sheet_check SHEET.png\n");
    return 2;
  }
  const std::string sheetPath = argv[1];
  std::string error;
  const engine::Bitmap sheet = engine::ImageFile::ReadPng(sheetPath, error);
  if (sheet.Empty()) {
    std::printf("FAIL %s\n", error.c_str());
    return 1;
  }
  const std::string layoutPath = sheetPath.substr(0, sheetPath.size() - 4) + ".cells.json";
  std::ifstream in(layoutPath);
  const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
  if (layout.is_discarded() || !layout.contains("cells")) {
    std::printf("FAIL %s: missing or not a cell list\n", layoutPath.c_str());
    return 1;
  }
  if (layout.value("width", 0) != sheet.width || layout.value("height", 0) != sheet.height)
    Fail("the sheet's size is not the size its cell list gives");

  std::set<std::string> models, effects, icons;
  int checked = 0;
  for (const nlohmann::json& cell : layout["cells"]) {
    const std::string name = cell.value("name", "");
    const std::string kind = cell.value("kind", "");
    const int x = cell.value("x", -1), y = cell.value("y", -1), w = cell.value("w", 0), h = cell.value("h", 0);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > sheet.width || y + h > sheet.height) {
      Fail("cell \"" + name + "\" lies outside the sheet");
      continue;
    }
    int background[3];
    for (int i = 0; i < 3; ++i) background[i] = static_cast<int>(cell["background"][i].get<float>() * 255 + 0.5f);
    const float share = DrawnShare(sheet, x, y, w, h, background);
    if (share < kDrawnShare) Fail("cell \"" + name + "\" is empty (" + std::to_string(share * 100) + "% drawn)");
    if (kind != "hero" && LightPixels(sheet, x, y + h, w, cell.value("label", 0)) < kLabelPixels)
      Fail("cell \"" + name + "\" has no label");
    (kind == "model" ? models : kind == "effect" ? effects : icons).insert(name);
    ++checked;
  }
  for (const std::string& name : art::Models::Names())
    if (!models.count(name)) Fail("model \"" + name + "\" has no cell");
  for (const std::string& name : art::Effects::Names())
    if (!effects.count(name)) Fail("effect \"" + name + "\" has no cell");
  for (const std::string& name : art::Icons::Names())
    if (!icons.count(name)) Fail("icon \"" + name + "\" has no cell");

  std::printf("art sheet: %d cells checked, %d failures\n", checked, failures);
  return failures ? 1 : 0;
}
