/*
 * Keeps a cache of finished clips, keyed by name, that all callers share. Get looks in Made first;
 * on a miss Make tries the effects, then the music, levels the samples and wraps them as a
 * one-channel clip. GenerateAll merely calls Get for each name, so clips already made are kept.
 */
#include "art/sounds/Sounds.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "art/sounds/MusicComposer.h"
#include "art/sounds/SoundRecipes.h"
#include "art/sounds/Synth.h"
#include "engine/core/Log.h"

namespace art {
namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;

std::map<std::string, Clip, std::less<>>& Made() {
  static std::map<std::string, Clip, std::less<>> made;
  return made;
}

Clip Make(std::string_view name) {
  if (auto effect = SoundRecipes::Make(name)) {
    // Effects are faded at both ends to start and stop without a click; music isn't, because a
    // fade would be heard as a dip at the loop's seam.
    Synth::Fade(*effect, 0.002f, 0.01f);
    Synth::Level(*effect, Sounds::kEffectLoudness, Sounds::kCeiling);
    return engine::AudioClip::FromFloat(std::string(name), *effect, 1, Synth::kRate);
  }
  if (auto music = MusicComposer::Make(name)) {
    Synth::Level(*music, Sounds::kMusicLoudness, Sounds::kCeiling);
    return engine::AudioClip::FromFloat(std::string(name), *music, 1, Synth::kRate);
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& Sounds::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = SoundRecipes::Names();
    n.insert(n.end(), MusicComposer::Names().begin(), MusicComposer::Names().end());
    return n;
  }();
  return names;
}

const std::vector<std::string>& Sounds::MusicNames() { return MusicComposer::Names(); }

void Sounds::GenerateAll() {
  for (const std::string& name : Names()) Get(name);
}

Clip Sounds::Get(std::string_view name) {
  auto& made = Made();
  if (auto found = made.find(name); found != made.end()) return found->second;
  Clip clip = Make(name);
  if (!clip) {
    // Outlives Clear, so a name is reported once per run. The empty clip isn't cached.
    static std::unordered_set<std::string> reported;
    if (reported.emplace(name).second)
      engine::Log::Warning("Sounds: no sound named \"{}\"; an empty clip plays nothing", name);
    return engine::AudioClip::FromPcm16(std::string(name), {}, 1, Synth::kRate);
  }
  return made.emplace(std::string(name), std::move(clip)).first->second;
}

// Clips still held elsewhere live on through their shared_ptr.
void Sounds::Clear() { Made().clear(); }

}  // namespace art
