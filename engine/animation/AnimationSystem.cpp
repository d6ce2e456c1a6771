#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine)
    : _engine(engine), _hook(engine.AddHook(Stage::Animation, [this](float delta) { Step(delta); })) {}

AnimationSystem::~AnimationSystem() { _engine.RemoveHook(_hook); }

void AnimationSystem::Add(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  if (_walking) {
    *it = nullptr;
    _holes = true;
  } else {
    _animators.erase(it);
  }
}

void AnimationSystem::Step(float delta) {
  _walking = true;
  const std::size_t n = _animators.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Animator* a = _animators[i]) a->Evaluate(delta);
  _walking = false;
  if (_holes) {
    std::erase(_animators, nullptr);
    _holes = false;
  }
}

std::size_t AnimationSystem::AnimatorCount() const {
  return static_cast<std::size_t>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::WarnOnce(const std::string& key, std::string_view text) {
  if (_warned.insert(key).second) Log::Warning(text);
}

}  // namespace engine
