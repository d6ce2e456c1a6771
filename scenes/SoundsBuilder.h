#pragma once
// SoundsBuilder: the persistent sound manager with its registry of named interface sounds
// (assets/scenes/loading.json, "soundManager"), and the effect sounds the game scene's own
// objects carry.
#include <memory>
#include <string_view>

#include "presentation/sound/SoundPriority.h"

namespace engine {
class AudioClip;
class Scene;
class SceneObject;
}  // namespace engine

// Adds the manager unless one is already alive.
void AddSoundManager(engine::Scene& scene);
// A scene object that sounds each time it is shown (it starts hidden).
engine::SceneObject* SoundEffectObject(engine::Scene& scene, const std::string& name, std::string_view sound,
                                       VellTemplate::SoundPriority priority, engine::SceneObject* parent = nullptr);
