/*
 * Paints an icon the first time its name is asked for and keeps the bitmap in one shared map.
 * Texture and Picture both go through Find, which paints on a miss. Texture also adds the image to
 * the texture table, and adds it again when StillOurs finds that the stored id no longer holds it.
 */
#include "art/icons/Icons.h"

#include <map>
#include <optional>
#include <unordered_set>

#include "art/icons/IconPainter.h"
#include "engine/core/Log.h"

namespace art {
namespace {

struct Entry {
  engine::Bitmap image;
  engine::TextureId texture = 0;
};

// Map nodes stay put as others are added, so the Entry pointers from Find and the images from
// Picture last until Clear.
std::map<std::string, Entry, std::less<>>& Painted() {
  static std::map<std::string, Entry, std::less<>> painted;
  return painted;
}

Entry* Find(std::string_view name) {
  auto& painted = Painted();
  if (auto found = painted.find(name); found != painted.end()) return &found->second;
  std::optional<engine::Bitmap> image = IconPainter::Paint(name);
  if (!image) {
    static std::unordered_set<std::string> reported;
    // emplace succeeds once per name, and Clear leaves this set alone, so a bad name is not logged
    // again after a Clear.
    if (reported.emplace(name).second)
      engine::Log::Warning("Icons: no icon named \"{}\"; it draws as plain white", name);
    return nullptr;
  }
  return &painted.emplace(std::string(name), Entry{std::move(*image), 0}).first->second;
}

// The texture table may have been cleared (tests do) and its ids handed out again: an id is
// still ours only while it holds an image of our size with our first pixels.
bool StillOurs(const Entry& entry) {
  const engine::Bitmap* held = engine::Textures::Get(entry.texture);
  // The sizes are compared first because std::equal gets no end for its second range and could
  // otherwise read past entry.image.
  return held && held->width == entry.image.width && held->height == entry.image.height &&
         held->rgba.size() == entry.image.rgba.size() &&
         std::equal(held->rgba.begin(), held->rgba.begin() + std::min<std::size_t>(held->rgba.size(), 4096),
                    entry.image.rgba.begin());
}

}  // namespace

const std::vector<std::string>& Icons::Names() { return IconPainter::Names(); }

void Icons::GenerateAll() {
  for (const std::string& name : Names()) Texture(name);
}

engine::TextureId Icons::Texture(std::string_view name) {
  Entry* entry = Find(name);
  if (!entry) return 0;
  if (!StillOurs(*entry)) entry->texture = engine::Textures::Add(entry->image);
  return entry->texture;
}

engine::ui::Sprite Icons::Get(std::string_view name) { return engine::ui::Sprite{Texture(name), {0, 0}, {1, 1}}; }

const engine::Bitmap* Icons::Picture(std::string_view name) {
  const Entry* entry = Find(name);
  return entry ? &entry->image : nullptr;
}

void Icons::Clear() { Painted().clear(); }

}  // namespace art
