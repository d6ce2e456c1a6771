#pragma once
// TweenRunner: the engine service that owns and advances every tween, once per frame in the
// Tweens stage. It lives as long as the engine, so tweens outlive scene loads. Game code uses
// the Tweens functions and Tween handles; this is their back end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;
class TweenCore;

class TweenRunner final : public EngineService {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;

  // The running engine's runner, made on first use; nullptr when no engine runs.
  static TweenRunner* Get();
  // The runner if one exists; never makes one.
  static TweenRunner* Current();

  Tween Add(std::unique_ptr<TweenCore> core);
  // The live core behind a handle, or nullptr.
  TweenCore* Find(const Tween& handle) const;

  // Ends a top-level tween: completed first when asked, then its kill callback.
  void Kill(TweenCore& core, bool complete);
  // Top-level tweens of the target; returns how many were ended.
  int KillTarget(ObjectId target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(ObjectId target) const;
  // Live top-level tweens (a sequence counts once, with its children).
  std::size_t ActiveCount() const;

  // Hands `child` to `sequence` at `at` seconds of its timeline.
  void Nest(TweenCore& child, SequenceCore& sequence, double at);

  // One frame: scaled tweens advance by scaledDelta, unscaled ones by unscaledDelta.
  void Step(float scaledDelta, float unscaledDelta);

 private:
  void MarkDead(TweenCore& core, bool quiet);
  std::vector<TweenCore*> Matching(ObjectId target, bool any) const;
  int KillEach(const std::vector<TweenCore*>& found, bool complete);
  void Sweep();
  void Free(std::uint32_t slot);

  Engine& _engine;
  HookId _hook = 0;
  std::vector<std::unique_ptr<TweenCore>> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _active;  // slots the runner advances, in the order they were made
};

}  // namespace engine
