#pragma once
// SoundEffect: makes an effect object (a burst, a splash, a sting) sound each time it is shown.
// It takes the audio source on its own object, switches the source's autoplay off and plays it
// through SoundManager's gate when enabled: silent while the game's sound is off, and never
// later for that showing.
//
//   SoundEffect::AddTo(*splashObject, art::Sounds::Get("splash"), SoundPriority::Crowd);
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/sound/SoundPriority.h"

namespace VellTemplate {

class SoundEffect : public engine::Component {
 public:
  SoundPriority priority = SoundPriority::World;

  // Adds an audio source with `clip` and a sound effect to `object`, without sounding now.
  static SoundEffect* AddTo(engine::SceneObject& object, std::shared_ptr<const engine::AudioClip> clip,
                            SoundPriority priority);

  engine::AudioSource* Source() const { return _audioSource.Get(); }
  bool LastPlayed() const { return _lastPlayed; }

  void Awake() override;
  void OnEnable() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  bool _lastPlayed = false;
  bool _quietOnce = false;  // added to a shown object: it is not appearing now
};

}  // namespace VellTemplate
