/*
 * Stores images in one static vector whose index is the texture id, with slot 0 reserved so that
 * added images start at id 1. Each entry has a version that Update raises, which lets a holder of
 * an older copy notice the change.
 */
#include "engine/render/Textures.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
  Bitmap image;
  std::uint64_t version = 1;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries(1);  // id 0 is the white texture, never stored
  return entries;
}

}  // namespace

TextureId Textures::AddRenderTarget(int width, int height) {
  Bitmap image;
  image.width = std::max(width, 1);
  image.height = std::max(height, 1);
  image.rgba.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
  return Add(std::move(image));
}

TextureId Textures::Add(Bitmap image) {
  Entries().push_back({std::move(image), 1});
  return static_cast<TextureId>(Entries().size() - 1);
}

void Textures::Update(TextureId id, Bitmap image) {
  if (id == 0 || id >= Entries().size()) {
    Log::Warning("Textures::Update: no texture with id {}", id);
    return;
  }
  Entries()[id].image = std::move(image);
  ++Entries()[id].version;
}

// The pointer leads into the vector, so a later Add may invalidate it by reallocating.
const Bitmap* Textures::Get(TextureId id) {
  if (id == 0 || id >= Entries().size()) return nullptr;
  return &Entries()[id].image;
}

// Id 0 reports 1 from the reserved slot; an unknown id reports 0, below the 1 that entries start
// with.
std::uint64_t Textures::Version(TextureId id) {
  return id < Entries().size() ? Entries()[id].version : 0;
}

std::size_t Textures::Count() { return Entries().size() - 1; }

// Numbering restarts at 1 afterwards, so ids held from before must be dropped.
void Textures::Clear() { Entries().resize(1); }

}  // namespace engine
