#pragma once
// Animator: plays an AnimatorController over the rig of its scene object. It restarts at the
// entry state whenever it is enabled, switches states on named triggers and exit times, and
// calls the clips' animation events on the object's components. It is evaluated once a frame,
// at the animation stage, with the scaled delta times `Speed()`; a speed of 0 freezes the pose,
// the state and the events. The pose a step makes is kept as the few numbers that decide it and
// written to the parts when one of them, or anything below one, is looked at (or when the
// animator itself changes); a pose nobody looked at is replaced by the next one unwritten, since
// every pose writes every part.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Rig.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class AnimationSystem;

class Animator : public Component, private Transform::PendingPose {
 public:
  ~Animator() override;

  // The id of a trigger name, the same in every run (FNV-1a); compute it once and keep it.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
  }

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return _controller.get(); }

  float Speed() const { return _speed; }
  void SetSpeed(float speed);

  void SetTrigger(std::string_view name) { SetTriggerFlag(StringToHash(name), name, true); }
  void SetTrigger(int id) { SetTriggerFlag(id, {}, true); }
  void ResetTrigger(std::string_view name) { SetTriggerFlag(StringToHash(name), name, false); }
  void ResetTrigger(int id) { SetTriggerFlag(id, {}, false); }
  bool IsTriggerSet(std::string_view name) const;

  // Jumps to a state at a normalised time, without blending. Unknown names are reported.
  void Play(std::string_view stateName, float normalizedTime = 0);
  // Finds the rig's parts again (after the hierarchy changed) and restarts at the entry state.
  void Rebind();

  // Empty when there is no controller.
  std::string_view CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
  // Position in the current clip, 0..1 (the fraction of the current loop for looping clips).
  float NormalizedTime() const;
  // Normalised time since the state was entered, counting loops (2.5: half way through the third pass).
  double StateTime() const { return _time; }
  const Rig& GetRig() const { return _rig; }

  // One step of the animation stage; `delta` is scaled seconds before this animator's speed.
  void Evaluate(float delta);

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;

 private:
  using Transition = AnimatorController::Transition;
  enum class Halt { None, AtEvent, Replaced };

  void SetTriggerFlag(int id, std::string_view name, bool value);
  void Restart();
  void EnsureBound();
  void Enter(int state, double normalizedTime, float blend);
  bool Applies(const Transition& t) const;
  bool Ready(const Transition& t) const;
  bool TakeTriggerTransition();
  const Transition* NextExit(double until, double& at) const;
  void Take(const Transition& t);
  Halt FireEvents(double from, double to);
  void Dispatch(const AnimationEvent& event);
  void KeepPose();
  void SamplePose();
  void MarkParts();
  void UnmarkParts();
  void Write() override;
  void Prefetch() const override;
  std::span<const int> TrackParts(int state) const;
  float ClipTime() const;
  void WarnOnce(const std::string& key, std::string_view text);
  std::string Describe() const;

  // What writing a pose reads comes first, beside the pending pose's own flag: the due pose's
  // numbers, then the arrays the write walks (Prefetch asks for all of them at once).
  bool _poseSampled = false;
  bool _poseBlends = false;  // the due pose blends from _blendFrom by _poseWeight
  bool _eager = false;       // a part is another rig's too: this pose is written at once
  int _poseState = AnimatorController::kNoState;
  float _poseTime = 0;  // clip time of the due pose
  float _poseWeight = 0;
  Rig _rig;
  std::vector<PartPose> _offsets;  // per rig part: the offset sampled last
  // Per state, per track: the rig part it moves; state s's tracks start at _firstTrack[s].
  std::vector<int> _trackParts;
  std::vector<std::uint32_t> _firstTrack;  // one more than the states: the last is the end
  std::shared_ptr<const AnimatorController> _controller;
  std::vector<PartPose> _blendFrom;
  AnimationSystem* _system = nullptr;
  float _blendDuration = 0;
  float _blendElapsed = 0;
  std::vector<char> _triggers;  // per controller trigger
  int _setTriggers = 0;         // how many of them are set
  float _speed = 1;
  int _state = AnimatorController::kNoState;
  double _time = 0;
  bool _fresh = true;  // nothing has played in this state yet: events at its first moment are due
  bool _bound = false;
  std::uint64_t _generation = 0;
};

}  // namespace engine
