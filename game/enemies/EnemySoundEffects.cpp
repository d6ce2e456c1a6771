/*
 * Ties two sound sources to the level's events: Start subscribes to the level manager, and the
 * handlers play one source when the level begins and the other when it ends without a victory.
 */
#include "game/enemies/EnemySoundEffects.h"

#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "game/state/LevelManager.h"
#include "presentation/sound/SoundManager.h"

namespace {

void Play(const engine::Ref<engine::AudioSource>& source) {
  VellTemplate::SoundManager::PlayEffect(source.Get(), VellTemplate::SoundPriority::World);
}

}  // namespace

void EnemySoundEffects::Start() {
  auto* level = VellTemplate::LevelManager::instance;
  // With no level manager at this moment nothing is subscribed and Start does not try again, so
  // the handlers then run only when called directly or by name.
  if (!level) return;
  level->startEvent.Subscribe(this, [this] { OnGameStart(); });
  level->endGameEvent.Subscribe(this, [this](bool victory) { OnGameEnd(victory); });
}

void EnemySoundEffects::OnGameStart() {
  Play(beginEnemySound);
}

void EnemySoundEffects::OnGameEnd(bool isVictory) {
  if (!isVictory) Play(endEnemySound);
}

void EnemySoundEffects::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, beginEnemySound, endEnemySound);
}

bool EnemySoundEffects::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(OnGameStart, OnGameEnd) || Component::Invoke(method, args);
}
