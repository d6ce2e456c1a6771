// gravelmoor-icon: writes the game's icon as a PNG of the given size; the build runs it for the
// sizes the desktop's icon theme takes, so the installed icon is always the game's current art.
//   gravelmoor-icon SIZE FILE.png
#include <charconv>
#include <cstdio>
#include <string>

#include "art/icons/IconPainter.h"
#include "engine/render/ImageFile.h"

namespace {

constexpr int kMinSize = 16;
constexpr int kMaxSize = 4096;

int Usage() {
  std::fprintf(stderr, "usage: gravelmoor-icon SIZE FILE.png   (SIZE in pixels, %d to %d)\n", kMinSize, kMaxSize);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Usage();
  const std::string sizeText = argv[1];
  int size = 0;
  const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < kMinSize || size > kMaxSize) return Usage();
  std::string error;
  if (!engine::ImageFile::WritePngWithAlpha(art::IconPainter::PaintAppIcon(size), argv[2], error)) {
    std::fprintf(stderr, "gravelmoor-icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
