#pragma once
// VolumeFade: a source's volume tweened linearly to silence, ending quietly if the source goes.
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace VolumeFade {

engine::Tween ToSilence(engine::AudioSource& source, float duration);

}  // namespace VolumeFade
