/*
 * Turns a texture id into a GL name, uploading on demand and falling back to one shared white
 * texel.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// Leaves the texture bound on the active unit. glTexImage2D allocates anew, so the size may change
// between versions.
void Upload(GLuint name, int width, int height, const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlTextureCache::GlTextureCache() {
  glGenTextures(1, &_white);
  const unsigned char white[4] = {255, 255, 255, 255};
  Upload(_white, 1, 1, white);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [id, entry] : _textures) glDeleteTextures(1, &entry.name);
  glDeleteTextures(1, &_white);
}

unsigned GlTextureCache::Get(TextureId id) {
  if (id == 0) return _white;
  const Bitmap* image = Textures::Get(id);
  // GL reads width * height * 4 bytes from the pointer, so a shorter buffer must not get through:
  // 2 x 2 needs 16.
  if (!image || image->Empty() ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4) {
    // insert().second is true only the first time, which keeps this to one warning per id.
    if (_reported.insert(id).second)
      Log::Warning("Renderer: texture {} {}; drawn white", id, image ? "has a wrong pixel count for its size" : "does not exist");
    return _white;
  }
  Entry& entry = _textures[id];
  const std::uint64_t version = Textures::Version(id);
  if (entry.name == 0) glGenTextures(1, &entry.name);
  // A new entry has version 0, so the first upload relies on Textures giving another number.
  if (entry.version != version) {
    Upload(entry.name, image->width, image->height, image->rgba.data());
    entry.version = version;
  }
  return entry.name;
}

}  // namespace engine::gl
