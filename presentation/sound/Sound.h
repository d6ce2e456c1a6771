#pragma once
// Sound: one named entry of the sound manager's registry. All but `source` are set by the scene;
// the manager makes the source.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "presentation/sound/SoundPriority.h"

namespace VellTemplate {

struct Sound {
  std::string name;
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  SoundPriority priority = SoundPriority::Player;
  engine::Ref<engine::AudioSource> source{};
};

}  // namespace VellTemplate
