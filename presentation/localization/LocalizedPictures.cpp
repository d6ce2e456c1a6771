/*
 * Resolves a resource path to a sprite in a fixed order: a registered sprite, then a texture
 * loaded earlier, then a PNG read from the assets root. Two function-local static maps keep the
 * sprites and texture ids between calls. Failed lookups are not remembered, so such a path goes
 * back to the disk on the next Find.
 */
#include "presentation/localization/LocalizedPictures.h"

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Textures.h"
#include "engine/storage/Resources.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, engine::ui::Sprite>& Registered() {
  static std::map<std::string, engine::ui::Sprite> pictures;
  return pictures;
}

std::map<std::string, engine::TextureId>& Loaded() {
  static std::map<std::string, engine::TextureId> textures;
  return textures;
}

// Compares whole path components, so "a/../b" is refused while "a..b/c" passes; an empty path is
// refused too.
bool StaysInside(const fs::path& path) {
  if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
  for (const fs::path& part : path)
    if (part == "..") return false;
  return true;
}

std::optional<engine::TextureId> LoadPng(const std::string& path) {
  if (!StaysInside(path)) return std::nullopt;
  const fs::path file = fs::path(engine::Resources::Root()) / (path + ".png");
  // The error_code overload reports a failed query without throwing, so an absent picture ends
  // quietly in nullopt.
  std::error_code missing;
  if (!fs::is_regular_file(file, missing)) return std::nullopt;
  std::string error;
  engine::Bitmap image = engine::ImageFile::ReadPng(file.string(), error);
  if (image.Empty()) {
    engine::Log::Warning("Localized picture: " + error);
    return std::nullopt;
  }
  return engine::Textures::Add(std::move(image));
}

}  // namespace

std::optional<engine::ui::Sprite> LocalizedPictures::Find(const std::string& path) {
  if (auto it = Registered().find(path); it != Registered().end()) return it->second;
  // The texture table may have been cleared since: then load the file again.
  if (auto it = Loaded().find(path); it != Loaded().end() && engine::Textures::Get(it->second))
    return engine::ui::Sprite{it->second};
  auto texture = LoadPng(path);
  if (!texture) return std::nullopt;
  Loaded()[path] = *texture;
  return engine::ui::Sprite{*texture};
}

void LocalizedPictures::Register(const std::string& path, engine::ui::Sprite sprite) { Registered()[path] = sprite; }

// Forgets the sprites and ids only; this code does not remove the textures from engine::Textures.
void LocalizedPictures::Clear() {
  Registered().clear();
  Loaded().clear();
}
