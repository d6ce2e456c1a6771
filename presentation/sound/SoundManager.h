#pragma once
// SoundManager: the persistent registry of named sounds (one audio source each on its own
// object, muted when the template's sound switch is off) and the one gate every game sound
// effect goes through: the game's sound toggle, then the mixer's voice budget.
//
//   SoundManager::PlayEffect(ditchSound.Get(), SoundPriority::Player);  // an effect's own source
//   SoundManager::PlayNamed("coin");                                    // a registry sound
//
// Without a manager (a test world without one) effects still honour the sound toggle, unmixed.
// The toggle is the HUD's isSoundOn, which the HUD points `soundSwitch` at while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "presentation/sound/Sound.h"
#include "presentation/sound/SoundMixer.h"

namespace VellTemplate {

class SoundManager : public engine::Component {
 public:
  static inline SoundManager* instance = nullptr;
  // The game's sound toggle; none (no HUD yet): silent.
  static inline const bool* soundSwitch = nullptr;
  // The template's own sound switch, under this preference key (1: on).
  static constexpr const char* kTemplateSoundKey = "sound";

  std::vector<Sound> sounds;

  // The first sound of that name (case-sensitive); an unknown name plays nothing.
  void Play(std::string_view name);
  void AllSound(bool mute);
  void Construct();
  const Sound* Find(std::string_view name) const;

  // True when the game's sound toggle is on (false before the HUD has loaded its settings).
  static bool SoundOn();
  // Plays `source`'s clip once when the sound toggle is on and the mixer admits it; false otherwise.
  static bool PlayEffect(engine::AudioSource* source, SoundPriority priority);
  // A registry sound, through the same gate.
  static bool PlayNamed(std::string_view name);

  SoundMixer& Mixer() { return _mixer; }

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  bool Mix(engine::AudioSource& source, SoundPriority priority);

  SoundMixer _mixer;
};

}  // namespace VellTemplate
