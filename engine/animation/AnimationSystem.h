#pragma once
// AnimationSystem: the animation stage of the frame. Walks the enabled animators in the order
// they were enabled and evaluates each with the scaled delta. An animator enabled during the
// walk is first evaluated in the next frame; one disabled during it is skipped from then on.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/WalkList.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineService {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Step(float delta);
  std::size_t AnimatorCount() const;

  // Logs a warning the first time a key is seen in this engine's life (a pool of enemies
  // making one mistake reports it once).
  void WarnOnce(const std::string& key, std::string_view text);

 private:
  Engine& _engine;
  HookId _hook;
  WalkList<Animator> _animators;
  std::unordered_set<std::string> _warned;
};

}  // namespace engine
