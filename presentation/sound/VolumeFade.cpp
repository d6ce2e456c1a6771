/*
 * Fades an audio source to volume 0 and hands the tween back to the caller.
 */
#include "presentation/sound/VolumeFade.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace VolumeFade {

engine::Tween ToSilence(engine::AudioSource& source, float duration) {
  // The lambdas copy this Ref and test it at each step, so a source that has gone reads as 0 and
  // is not written.
  engine::Ref<engine::AudioSource> fading(&source);
  return engine::Tweens::Float(
             source, [fading] { return fading ? fading->Volume() : 0.0f; },
             [fading](float volume) {
               if (fading) fading->SetVolume(volume);
             },
             0, duration)
      .SetEase(engine::Ease::Linear);
}

}  // namespace VolumeFade
