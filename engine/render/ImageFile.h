#pragma once
// ImageFile: images to and from PNG files (screenshots, art sheets, checks of screenshots).
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class ImageFile {
 public:
  // Writes RGB (alpha dropped: a screenshot has no see-through parts). False, with `error`
  // saying what and where, for an empty image or a file that cannot be written.
  static bool WritePng(const Bitmap& image, const std::string& path, std::string& error);
  // Writes RGBA: pictures with see-through parts (icons).
  static bool WritePngWithAlpha(const Bitmap& image, const std::string& path, std::string& error);
  // An empty image, with `error` set, when the file is missing or not an image.
  static Bitmap ReadPng(const std::string& path, std::string& error);
};

}  // namespace engine
