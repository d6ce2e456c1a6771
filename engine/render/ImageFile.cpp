/*
 * Moves bitmaps to and from PNG files through the stb codecs, which are compiled into this
 * translation unit. Both writers share Write and differ only in how many channels they keep.
 * Failures are reported through the return value and the `error` text, which is left untouched on
 * success.
 */
#include "engine/render/ImageFile.h"

// Static: other libraries may carry their own copy of these single-file codecs.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <vector>

namespace engine {

namespace {

// `channels` must be 3 or 4, as it also indexes into the four-byte source pixels.
bool Write(const Bitmap& image, int channels, const std::string& path, std::string& error) {
  const std::size_t pixels = static_cast<std::size_t>(std::max(image.width, 0)) * static_cast<std::size_t>(std::max(image.height, 0));
  // The copy below trusts width and height, so a pixel vector of another length is refused before
  // it can be read past its end.
  if (image.Empty() || image.rgba.size() != pixels * 4) {
    error = "cannot write " + path + ": the image is empty or its pixels do not match its size";
    return false;
  }
  std::vector<unsigned char> data(pixels * channels);
  // Packs the kept channels tightly: with three, pixel 2 goes from source bytes 8 to 10 into bytes
  // 6 to 8. The row stride passed below is therefore width * channels.
  for (std::size_t i = 0; i < pixels; ++i)
    for (int c = 0; c < channels; ++c) data[i * channels + c] = image.rgba[i * 4 + c];
  if (!stbi_write_png(path.c_str(), image.width, image.height, channels, data.data(), image.width * channels)) {
    error = "cannot write " + path + " (is the folder there and writable?)";
    return false;
  }
  return true;
}

}  // namespace

bool ImageFile::WritePng(const Bitmap& image, const std::string& path, std::string& error) {
  return Write(image, 3, path, error);
}

bool ImageFile::WritePngWithAlpha(const Bitmap& image, const std::string& path, std::string& error) {
  return Write(image, 4, path, error);
}

Bitmap ImageFile::ReadPng(const std::string& path, std::string& error) {
  Bitmap image;
  int channels = 0;
  // Asking for four channels makes stb expand grey or RGB files to RGBA; `channels` receives the
  // file's own count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) {
    error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
    // Zero sizes make Empty() true for the caller, whatever the loader wrote there before failing.
    image.width = image.height = 0;
    return image;
  }
  // The pixels are copied because the buffer belongs to stb and is freed next.
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace engine
