/*
 * Looks the settings up as a service of the running engine.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return Engine::Current().Service<RenderSettings>(); }

}  // namespace engine
