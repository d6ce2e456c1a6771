/*
 * Fills the one SoundManager with its list of named sounds, and makes objects that carry a single
 * sound each. Registry takes the list from the "loading" scene's data when there is one and from a
 * small table here otherwise; AddSoundManager hands it over before the manager wakes.
 * SoundEffectObject does not use that list: it gets its clip by name from the art sounds.
 */
#include "scenes/SoundsBuilder.h"

#include <optional>
#include <string>

#include "art/sounds/Sounds.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "presentation/sound/SoundEffect.h"
#include "presentation/sound/SoundManager.h"
#include "scenes/DataNode.h"

namespace {

using VellTemplate::Sound;
using VellTemplate::SoundPriority;

// The interface's own sounds when the scene data names none. A kill's coin is the crowd's: thirty
// kills at once chime once.
struct NamedSound {
  const char* name;
  SoundPriority priority;
};
const NamedSound kDefaultSounds[] = {{"click", SoundPriority::Player},
                                     {"coin", SoundPriority::Crowd},
                                     {"reward", SoundPriority::Player},
                                     {"energyWarning", SoundPriority::Player},
                                     {"place", SoundPriority::Player}};

Sound FromData(const DataNode& node) {
  Sound sound;
  sound.name = node["name"].String("");
  sound.clip = art::Sounds::Get(sound.name);
  sound.volume = node["volume"].FloatOr(1);
  sound.pitch = node["pitch"].FloatOr(1);
  sound.loop = node["loop"].BoolOr(false);
  sound.playOnAwake = node["playOnAwake"].BoolOr(false);
  const std::string priority = node["priority"].StringOr("Player");
  // Any text other than "Crowd" or "World", a misspelling included, means Player.
  sound.priority = priority == "Crowd" ? SoundPriority::Crowd : priority == "World" ? SoundPriority::World : SoundPriority::Player;
  return sound;
}

std::vector<Sound> Registry() {
  std::vector<Sound> sounds;
  const std::optional<DataNode> file = DataNode::LoadScene("loading");
  // A list in the data replaces the defaults as a whole, even when it is empty; the two are not
  // merged.
  if (file && (*file)["soundManager"]["sounds"].Exists()) {
    for (const DataNode& item : (*file)["soundManager"]["sounds"].Items()) sounds.push_back(FromData(item));
    return sounds;
  }
  for (const NamedSound& named : kDefaultSounds) {
    Sound sound{named.name, art::Sounds::Get(named.name)};
    sound.priority = named.priority;
    sounds.push_back(std::move(sound));
  }
  return sounds;
}

}  // namespace

void AddSoundManager(engine::Scene& scene) {
  // A further call while a manager exists does nothing, so the first one keeps its list.
  if (VellTemplate::SoundManager::instance) return;
  engine::SceneObject* object = scene.CreateObject("SoundManager");
  object->SetActive(false);  // the registry is in place when it wakes
  auto* manager = object->AddComponent<VellTemplate::SoundManager>();
  manager->sounds = Registry();
  object->SetActive(true);
}

engine::SceneObject* SoundEffectObject(engine::Scene& scene, const std::string& name, std::string_view sound,
                                       SoundPriority priority, engine::SceneObject* parent) {
  engine::SceneObject* object = scene.CreateObject(name, parent ? &parent->transform : nullptr);
  // Inactive before the sound is added and still so on return; the caller shows the object when
  // the sound is due.
  object->SetActive(false);
  VellTemplate::SoundEffect::AddTo(*object, art::Sounds::Get(sound), priority);
  return object;
}
