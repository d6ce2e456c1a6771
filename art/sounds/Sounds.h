#pragma once
// Sounds: every sound effect and music loop of the game, synthesised on first use (or all at
// start-up with GenerateAll) into shared engine::AudioClips, looked up by name:
//   source->SetClip(art::Sounds::Get("dig"));
// Effects: dig freeze shot shot2 hit hit2 splash splash2 shatter bossGrowl bossFootstep bossDeath
// lavaHit lavaRoll aircraftEngine launcherReady launcherRaise launcherFire meteorImpact
// meteorImpact2 explosion hordeStart hordeDefeat win loss reward coin energyWarning click place.
// Music (seamless loops): musicBattle1 musicBattle2 musicMenu.
// Every clip is levelled to one loudness (music a little under the effects), peaks held below
// full scale.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace art {

class Sounds {
 public:
  static constexpr float kEffectLoudness = 0.2f;  // RMS of the loudest 50 ms
  static constexpr float kMusicLoudness = 0.14f;
  static constexpr float kCeiling = 0.89f;  // about -1 dB below full scale

  static const std::vector<std::string>& Names();
  static const std::vector<std::string>& MusicNames();
  static void GenerateAll();
  // An unknown name is reported once and gives an empty clip, which plays nothing.
  static std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
  static void Clear();
};

}  // namespace art
