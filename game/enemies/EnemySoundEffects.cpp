#include "game/enemies/EnemySoundEffects.h"

#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"

namespace {

bool SoundOn() { return VellTemplate::UIManager::_uiManager && VellTemplate::UIManager::_uiManager->isSoundOn; }

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (source && source->Clip()) source->Play();
}

}  // namespace

void EnemySoundEffects::Start() {
  auto* level = VellTemplate::LevelManager::instance;
  if (!level) return;
  level->startEvent.Subscribe(this, [this] { OnGameStart(); });
  level->endGameEvent.Subscribe(this, [this](bool victory) { OnGameEnd(victory); });
}

void EnemySoundEffects::OnGameStart() {
  if (SoundOn()) Play(beginEnemySound);
}

void EnemySoundEffects::OnGameEnd(bool isVictory) {
  if (!isVictory && SoundOn()) Play(endEnemySound);
}

void EnemySoundEffects::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, beginEnemySound, endEnemySound);
}

bool EnemySoundEffects::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnGameStart, OnGameEnd)
         || Component::Invoke(method, args);
}
