#pragma once
// The SDL key codes the engine knows, as engine keys (Key::Unknown for the rest).
#include <cstdint>

#include "engine/platform/Input.h"

namespace engine {

Key KeyFromSdl(std::int32_t sdlKeycode);

}  // namespace engine
