#pragma once
// GlTextureCache: the Textures table on the GPU. An id is uploaded when first drawn and again
// when its version changes; id 0 and ids with no image draw plain white (an unknown id is
// reported once).
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Textures.h"

namespace engine::gl {

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  unsigned Get(TextureId id);
  std::size_t Size() const { return _textures.size(); }

 private:
  struct Entry {
    unsigned name = 0;
    std::uint64_t version = 0;
  };
  unsigned _white = 0;
  std::unordered_map<TextureId, Entry> _textures;
  std::unordered_set<TextureId> _reported;
};

}  // namespace engine::gl
