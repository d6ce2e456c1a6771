/*
 * Evaluates the enabled animators from a hook on the engine's Animation stage. The hook captures
 * this object, so the destructor removes it before the animator list goes.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine)
    : _engine(engine), _hook(engine.AddHook(Stage::Animation, [this](float delta) { Step(delta); })) {}

AnimationSystem::~AnimationSystem() { _engine.RemoveHook(_hook); }

void AnimationSystem::Add(Animator& animator) { _animators.Add(animator); }

void AnimationSystem::Remove(Animator& animator) { _animators.Remove(animator); }

void AnimationSystem::Step(float delta) {
  _animators.Walk([delta](Animator& a) { a.Evaluate(delta); });
}

std::size_t AnimationSystem::AnimatorCount() const { return _animators.Count(); }

void AnimationSystem::WarnOnce(const std::string& key, std::string_view text) {
  // insert reports true only for a new key; a later text under the same key is dropped, even if it
  // differs.
  if (_warned.insert(key).second) Log::Warning(text);
}

}  // namespace engine
