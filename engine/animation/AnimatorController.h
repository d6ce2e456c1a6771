#pragma once
// AnimatorController: the states an animator can be in (a clip and a speed each), the entry
// state, and the transitions between them on named triggers or at an exit time. Built once,
// shared by every animator that uses it (a pool of enemies shares one).
//
//   controller.AddState("run", runClip).AddState("attack-0", attackClip, 1.2f);
//   controller.AddTransition("run", "attack-0", {.trigger = "attack-0", .blend = 0.1f});
//   controller.AddTransition("attack-0", "run", {.exitTime = 1.0f});   // play to the end, then run
//   controller.AddTransitionFromAny("die", {.trigger = "die"});
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct TransitionSettings {
  std::string trigger{};          // empty: no trigger needed (then an exit time is)
  std::optional<float> exitTime{};  // normalised time of the source state to leave at
  float blend = 0;                // seconds over which the old pose fades into the new
};

class AnimatorController {
 public:
  static constexpr int kNoState = -1;
  static constexpr int kAnyState = -2;

  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
  };

  struct Transition {
    int from = kAnyState;
    int to = kNoState;
    int trigger = -1;  // index into Triggers(), -1 for none
    std::optional<float> exitTime;
    float blend = 0;
  };

  struct Trigger {
    std::string name;
    int hash = 0;
  };

  // The first state added is the entry state unless SetEntry names another.
  AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  AnimatorController& SetEntry(std::string_view stateName);
  AnimatorController& AddTransition(std::string_view from, std::string_view to, TransitionSettings settings);
  // From any state but the target itself; checked before the current state's own transitions.
  AnimatorController& AddTransitionFromAny(std::string_view to, TransitionSettings settings);
  // A trigger that no transition uses yet, so that setting it is not reported as unknown.
  int DeclareTrigger(std::string_view name);

  int StateIndex(std::string_view name) const;
  int TriggerIndex(int hash) const;
  int EntryState() const { return _entry; }
  const std::vector<State>& States() const { return _states; }
  const std::vector<Trigger>& Triggers() const { return _triggers; }
  // Transitions in checking order: from-any first, then each state's own, as added.
  const std::vector<Transition>& Transitions() const { return _transitions; }
  // Indices into Transitions() of those that can leave `state`, in checking order: the ones on a
  // trigger alone and the ones at an exit time (an animator checks them every frame).
  const std::vector<int>& TriggerTransitionsFrom(int state) const { return _leaving[state].onTrigger; }
  const std::vector<int>& ExitTransitionsFrom(int state) const { return _leaving[state].atExit; }
  // Every part name some clip animates, each once.
  std::vector<std::string> PartNames() const;

 private:
  struct Leaving {
    std::vector<int> onTrigger;
    std::vector<int> atExit;
  };

  void Add(int from, std::string_view to, TransitionSettings settings, std::string_view fromName);
  void Reindex();

  std::vector<State> _states;
  std::vector<Trigger> _triggers;
  std::vector<Transition> _transitions;
  std::vector<Leaving> _leaving;  // per state
  int _entry = kNoState;
};

}  // namespace engine
