#pragma once
// BuiltinTextures: small textures the engine makes itself (a soft round spot for particles).
// Made on first use and made again if the texture table was cleared.
#include "engine/render/Textures.h"

namespace engine {

class BuiltinTextures {
 public:
  static TextureId SoftCircle();
};

}  // namespace engine
