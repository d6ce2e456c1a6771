/*
 * Builds the state graph an animator plays, as flat lists of states, triggers and transitions that
 * refer to each other by index. Names are resolved as each call arrives, so both ends of a
 * transition must already be added as states. Bad input is logged, then ignored or replaced by a
 * usable value, so a chain of calls carries on. States and triggers keep their indices once added,
 * but transitions can shift, so the per-state lists are rebuilt whenever states or transitions
 * change.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  // StateIndex returns the first match, so a second state of the same name could never be reached
  // by it.
  if (StateIndex(name) != kNoState) {
    Log::Warning("Animator controller: state \"{}\" exists already; the second one was ignored", name);
    return *this;
  }
  if (!clip) {
    Log::Warning("Animator controller: state \"{}\" has no clip; it holds the rest pose and ends at once", name);
    // An empty clip stands in for null, so PartNames can read every state's clip without a null
    // check.
    clip = std::make_shared<AnimationClip>(name, 0.0f);
  }
  // Written as a negation because NaN fails every comparison: speed < 0 would let it through.
  if (!(speed >= 0) || !std::isfinite(speed)) {
    Log::Warning("Animator controller: state \"{}\" has speed {}; it needs a number of 0 or more, 1 is used", name,
                 speed);
    speed = 1;
  }
  _states.push_back({std::move(name), std::move(clip), speed});
  if (_entry == kNoState) _entry = 0;
  // The new state needs lists of its own, and from-any transitions added earlier must now cover it
  // too.
  Reindex();
  return *this;
}

AnimatorController& AnimatorController::SetEntry(std::string_view stateName) {
  const int index = StateIndex(stateName);
  if (index == kNoState) {
    Log::Warning("Animator controller: no state named \"{}\" to enter at; the entry stays as it was", stateName);
    return *this;
  }
  _entry = index;
  return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                                      TransitionSettings settings) {
  const int fromIndex = StateIndex(from);
  if (fromIndex == kNoState) {
    Log::Warning("Animator controller: a transition starts at the unknown state \"{}\"; ignored", from);
    return *this;
  }
  Add(fromIndex, to, std::move(settings), from);
  return *this;
}

AnimatorController& AnimatorController::AddTransitionFromAny(std::string_view to, TransitionSettings settings) {
  Add(kAnyState, to, std::move(settings), "any state");
  return *this;
}

void AnimatorController::Add(int from, std::string_view to, TransitionSettings settings, std::string_view fromName) {
  const int toIndex = StateIndex(to);
  if (toIndex == kNoState) {
    Log::Warning("Animator controller: the transition from {} leads to the unknown state \"{}\"; ignored", fromName,
                 to);
    return;
  }
  if (settings.trigger.empty() && !settings.exitTime) {
    Log::Warning(
        "Animator controller: the transition from {} to \"{}\" has neither a trigger nor an exit "
        "time; ignored",
        fromName, to);
    return;
  }
  if (settings.exitTime && !(*settings.exitTime >= 0 && std::isfinite(*settings.exitTime))) {
    Log::Warning("Animator controller: the transition from {} to \"{}\" has exit time {}; 1 is used", fromName, to,
                 *settings.exitTime);
    settings.exitTime = 1.0f;
  }
  // The trigger is declared past all the checks, so an ignored transition leaves none behind. A
  // negative, infinite or NaN blend becomes 0.
  Transition t{from, toIndex, settings.trigger.empty() ? -1 : DeclareTrigger(settings.trigger), settings.exitTime,
               std::isfinite(settings.blend) ? std::max(settings.blend, 0.0f) : 0.0f};
  // From-any transitions come first, each group in the order added.
  if (from == kAnyState) {
    // With from-any A, from-any B and own C in the list, a new from-any D goes in before C. C
    // moves from index 2 to 3, so the per-state lists are stale until Reindex runs.
    auto firstOwn = std::find_if(_transitions.begin(), _transitions.end(),
                                 [](const Transition& x) { return x.from != kAnyState; });
    _transitions.insert(firstOwn, t);
  } else {
    _transitions.push_back(t);
  }
  Reindex();
}

void AnimatorController::Reindex() {
  _leaving.assign(_states.size(), {});
  // Walking the transitions in list order is what keeps each state's lists in checking order.
  for (std::size_t i = 0; i < _transitions.size(); ++i) {
    const Transition& t = _transitions[i];
    // A transition with both a trigger and an exit time is filed under atExit alone. From-any
    // leaves out its own target, while an explicit transition from a state to itself is kept.
    for (int s = 0; s < static_cast<int>(_states.size()); ++s)
      if (t.from == s || (t.from == kAnyState && t.to != s))
        (t.exitTime ? _leaving[s].atExit : _leaving[s].onTrigger).push_back(static_cast<int>(i));
  }
}

int AnimatorController::DeclareTrigger(std::string_view name) {
  const int hash = Animator::StringToHash(name);
  for (std::size_t i = 0; i < _triggers.size(); ++i) {
    if (_triggers[i].hash != hash) continue;
    // The existing index is returned even when the names differ, so both names then stand for one
    // trigger.
    if (_triggers[i].name != name)
      Log::Warning("Animator controller: triggers \"{}\" and \"{}\" share one id; rename one", _triggers[i].name, name);
    return static_cast<int>(i);
  }
  _triggers.push_back({std::string(name), hash});
  return static_cast<int>(_triggers.size() - 1);
}

int AnimatorController::StateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return kNoState;
}

int AnimatorController::TriggerIndex(int hash) const {
  for (std::size_t i = 0; i < _triggers.size(); ++i)
    if (_triggers[i].hash == hash) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> AnimatorController::PartNames() const {
  std::vector<std::string> names;
  for (const State& s : _states)
    for (std::size_t i = 0; i < s.clip->TrackCount(); ++i)
      if (std::find(names.begin(), names.end(), s.clip->TrackPart(i)) == names.end())
        names.push_back(s.clip->TrackPart(i));
  return names;
}

}  // namespace engine
