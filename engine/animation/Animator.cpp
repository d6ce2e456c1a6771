#include "engine/animation/Animator.h"

// Time is kept per state as normalised time since entry, counting loops (_time). A frame's
// scaled delta, times the animator's and the state's speed, moves _time forward; every event
// whose moment k + event.time (k counting loops) lies in (old, new] fires, in order, so a long
// frame fires everything it skips and an event exactly on a frame boundary fires in the frame
// that reaches it and never again. The first moment of a state is closed at the left: events at
// its start fire on its first step. Exit-time transitions cut the step at their moment and the
// rest of the delta plays on in the next state. A handler may change the animator (Play, a new
// speed, deactivation); the step stops there so that no further event fires under old terms.

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
constexpr int kMaxHopsPerFrame = 16;      // exit transitions taken in one frame (guards zero-length cycles)
constexpr double kMaxLoopsPerFrame = 1000;  // event passes one frame may fire on a looping clip
}  // namespace

Animator::~Animator() {
  Write();
  UnmarkParts();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Write();
  if (_bound) _rig.Restore();
  UnmarkParts();
  _rig.Clear();
  _bound = false;
  _controller = std::move(controller);
  _triggers.assign(_controller ? _controller->Triggers().size() : 0, 0);
  _setTriggers = 0;
  _state = AnimatorController::kNoState;
  if (_controller && IsActiveAndEnabled()) Restart();  // none: the parts stay at rest
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0) {
    WarnOnce("speed", fmt::format("{}: speed {} is not a number of 0 or more; it was set to 0", Describe(), speed));
    speed = 0;
  }
  _speed = speed;
}

void Animator::SetTriggerFlag(int id, std::string_view name, bool value) {
  const int index = _controller ? _controller->TriggerIndex(id) : -1;
  if (index < 0) {
    const std::string label = name.empty() ? fmt::format("with id {}", id) : fmt::format("\"{}\"", name);
    WarnOnce(fmt::format("trigger:{}", id),
             fmt::format("{}: no trigger {} in its controller; {} ignored", Describe(), label,
                         value ? "SetTrigger" : "ResetTrigger"));
    return;
  }
  if (static_cast<std::size_t>(index) >= _triggers.size()) _triggers.resize(_controller->Triggers().size(), 0);
  _setTriggers += (value ? 1 : 0) - (_triggers[index] ? 1 : 0);
  _triggers[index] = value;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int index = _controller ? _controller->TriggerIndex(StringToHash(name)) : -1;
  return index >= 0 && static_cast<std::size_t>(index) < _triggers.size() && _triggers[index];
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int index = _controller ? _controller->StateIndex(stateName) : AnimatorController::kNoState;
  if (index == AnimatorController::kNoState) {
    WarnOnce(fmt::format("state:{}", stateName),
             fmt::format("{}: no state named \"{}\"{}; Play ignored", Describe(), stateName,
                         _controller ? "" : " (it has no controller)"));
    return;
  }
  EnsureBound();
  Enter(index, std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0, 0);
  KeepPose();
}

void Animator::Rebind() {
  Write();
  if (_bound) _rig.Restore();
  _bound = false;
  if (_controller) Restart();
}

std::string_view Animator::CurrentStateName() const {
  if (!_controller || _state < 0) return {};
  return _controller->States()[_state].name;
}

float Animator::NormalizedTime() const { return _controller && _state >= 0 ? ClipTime() : 0.0f; }

void Animator::OnEnable() {
  _system = &Engine::Current().Service<AnimationSystem>();
  _system->Add(*this);
  if (_controller) Restart();
}

void Animator::OnDisable() {
  if (_system) _system->Remove(*this);
}

void Animator::Inspect(Inspector& inspector) const {
  inspector.Field("state", CurrentStateName()).Field("normalizedTime", NormalizedTime()).Field("speed", _speed);
}

void Animator::Restart() {
  std::fill(_triggers.begin(), _triggers.end(), 0);
  _setTriggers = 0;
  EnsureBound();
  Enter(_controller->EntryState(), 0, 0);
  KeepPose();
}

void Animator::EnsureBound() {
  if (!_controller) return;
  // A controller given more states after it was assigned needs its new clips' parts found.
  if (_bound && _firstTrack.size() == _controller->States().size() + 1) return;
  Write();
  if (_bound) _rig.Restore();
  UnmarkParts();
  _bound = true;
  for (const std::string& name : _rig.Bind(GetTransform(), _controller->PartNames()))
    WarnOnce(fmt::format("part:{}/{}", GetSceneObject().Name(), name),
             fmt::format("{}: no part named \"{}\" below it; that part is not animated", Describe(), name));
  MarkParts();
  const auto& states = _controller->States();
  _trackParts.clear();
  _firstTrack.clear();
  for (const AnimatorController::State& state : states) {
    _firstTrack.push_back(static_cast<std::uint32_t>(_trackParts.size()));
    for (std::size_t t = 0; t < state.clip->TrackCount(); ++t)
      _trackParts.push_back(_rig.PartIndex(state.clip->TrackPart(t)));
  }
  _firstTrack.push_back(static_cast<std::uint32_t>(_trackParts.size()));
  _offsets.assign(_rig.PartCount(), {});
  _blendFrom.clear();
}

void Animator::Enter(int state, double normalizedTime, float blend) {
  SamplePose();  // the due pose is the one a blend starts from, and it may blend from _blendFrom itself
  if (blend > 0) {
    _blendFrom = _offsets;
    _blendDuration = blend;
    _blendElapsed = 0;
  } else {
    _blendFrom.clear();
  }
  _state = state;
  _time = normalizedTime;
  _fresh = true;
  ++_generation;
}

void Animator::Evaluate(float delta) {
  if (!_controller || _state < 0) return;
  const double budgetSeconds = static_cast<double>(delta) * _speed;
  if (!(budgetSeconds > 0)) return;
  const auto keep = _controller;  // a handler may replace the controller while its clips are in use
  EnsureBound();
  double budget = budgetSeconds;
  for (int hop = 0; hop < kMaxHopsPerFrame; ++hop) {
    while (TakeTriggerTransition()) {
    }
    const AnimatorController::State& state = _controller->States()[_state];
    if (state.speed <= 0 || budget <= 0) break;
    const AnimationClip& clip = *state.clip;
    const bool instant = !clip.HasDuration();
    const double rate = instant ? 0 : state.speed / clip.Length();
    const double target = instant ? std::max(_time, 1.0) : _time + budget * rate;
    double exitAt = 0;
    const Transition* exit = NextExit(target, exitAt);
    const double stop = exit ? exitAt : target;
    const double before = _time;
    switch (FireEvents(_time, stop)) {
      case Halt::Replaced: return;  // Play, or a restart on re-activation, has set the pose already
      case Halt::AtEvent: KeepPose(); return;
      case Halt::None: break;
    }
    if (!instant) budget -= (stop - before) / rate;
    _time = stop;
    _fresh = false;
    if (!exit) break;
    Take(*exit);
  }
  _blendElapsed += static_cast<float>(budgetSeconds);
  KeepPose();
}

bool Animator::Applies(const Transition& t) const {
  return t.from == _state || (t.from == AnimatorController::kAnyState && t.to != _state);
}

bool Animator::Ready(const Transition& t) const {
  if (!Applies(t)) return false;
  return t.trigger < 0 || (static_cast<std::size_t>(t.trigger) < _triggers.size() && _triggers[t.trigger]);
}

bool Animator::TakeTriggerTransition() {
  if (_setTriggers == 0) return false;  // each of these transitions waits for its trigger
  const auto& all = _controller->Transitions();
  for (int i : _controller->TriggerTransitionsFrom(_state))
    if (Ready(all[i])) {
      Take(all[i]);
      return true;
    }
  return false;
}

// The earliest moment in [_time, until] at which a ready exit-time transition fires. On a
// looping clip an exit time below 1 comes round on every pass; otherwise it comes once and,
// once passed, stays open (a trigger set later leaves at once).
const Animator::Transition* Animator::NextExit(double until, double& at) const {
  const Transition* best = nullptr;
  const bool loops = _controller->States()[_state].clip->Loops();
  const auto& all = _controller->Transitions();
  for (int i : _controller->ExitTransitionsFrom(_state)) {
    const Transition& t = all[i];
    if (!Ready(t)) continue;
    const double e = *t.exitTime;
    double moment = std::max(e, _time);
    if (loops && e < 1 && _time > e) {
      moment = std::ceil(_time - e) + e;
      if (moment < _time) moment += 1;
    }
    if (moment <= until && (!best || moment < at)) {
      best = &t;
      at = moment;
    }
  }
  return best;
}

void Animator::Take(const Transition& t) {
  if (t.trigger >= 0) {  // Ready() saw it in range, and set
    _triggers[t.trigger] = 0;
    --_setTriggers;
  }
  Enter(t.to, 0, t.blend);
}

Animator::Halt Animator::FireEvents(double from, double to) {
  const AnimationClip& clip = *_controller->States()[_state].clip;
  const auto& events = clip.Events();
  if (events.empty()) return Halt::None;
  double firstLoop = 0;
  double lastLoop = 0;
  if (clip.Loops()) {
    firstLoop = std::floor(from);
    lastLoop = std::floor(to);
    if (lastLoop - firstLoop > kMaxLoopsPerFrame) {
      WarnOnce("loops", fmt::format("{}: one frame passed clip \"{}\" more than {} times; only the last passes fired "
                                    "their events",
                                    Describe(), clip.Name(), kMaxLoopsPerFrame));
      firstLoop = lastLoop - kMaxLoopsPerFrame;
    }
  }
  const std::uint64_t generation = _generation;
  const float speed = _speed;
  std::optional<double> haltAt;
  for (double k = firstLoop; k <= lastLoop; ++k) {
    for (const AnimationEvent& e : events) {
      const double at = k + e.time;
      if (haltAt && at > *haltAt) break;
      const bool due = at <= to && (at > from || (_fresh && at == from));
      if (!due) continue;
      Dispatch(e);
      if (_generation != generation || !IsActiveAndEnabled()) return Halt::Replaced;
      if (_speed != speed && !haltAt) haltAt = at;  // the moment's other events still fire
    }
  }
  if (!haltAt) return Halt::None;
  _time = *haltAt;
  _fresh = false;
  return Halt::AtEvent;
}

void Animator::Dispatch(const AnimationEvent& event) {
  std::vector<Value> args;
  if (event.parameter) args.emplace_back(static_cast<double>(*event.parameter));
  SceneObject& object = GetSceneObject();
  // By index: a handler may add components to this object.
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Component* c = object.Components()[i].get();
    if (!c->IsDestroyed() && c->Invoke(event.method, args)) return;
  }
  WarnOnce(fmt::format("event:{}", event.method),
           fmt::format("{}: animation event \"{}\" of state \"{}\" found no component with that method", Describe(),
                       event.method, CurrentStateName()));
}

float Animator::ClipTime() const {
  const AnimationClip& clip = *_controller->States()[_state].clip;
  if (!clip.HasDuration()) return _time > 0 ? 1.0f : 0.0f;
  if (!clip.Loops()) return static_cast<float>(std::min(_time, 1.0));
  return static_cast<float>(_time - std::floor(_time));
}

// The pose of this moment replaces any due one: nothing looked at the parts since, and the new
// pose sets every part again.
void Animator::KeepPose() {
  if (!_bound || _state < 0) return;
  _poseState = _state;
  _poseTime = ClipTime();
  _poseBlends = !_blendFrom.empty() && _blendElapsed < _blendDuration;
  if (_poseBlends) {
    _poseWeight = _blendElapsed / _blendDuration;
  } else {
    _blendFrom.clear();
  }
  _due = true;
  _poseSampled = false;
  if (_eager) Write();
}

void Animator::SamplePose() {
  if (!_due || _poseSampled) return;
  _poseSampled = true;
  std::fill(_offsets.begin(), _offsets.end(), PartPose{});
  _controller->States()[_poseState].clip->SampleInto(_poseTime, TrackParts(_poseState), _offsets);
  if (_poseBlends)
    for (std::size_t i = 0; i < _offsets.size(); ++i)
      _offsets[i] = PartPose::Blend(_blendFrom[i], _offsets[i], _poseWeight);
}

// A transform carries one pending pose. A part another rig marked first keeps that mark, and
// this animator writes each pose at once: its write has the other's due pose written first, and
// a read of the part has the later of the two written last, as when every pose was written.
void Animator::MarkParts() {
  _eager = false;
  for (std::size_t i = 0; i < _rig.PartCount(); ++i)
    if (Transform* t = _rig.PartTransform(i)) {
      if (PendingPose* other = t->GetPendingPose(); other && other != this) {
        _eager = true;
      } else {
        t->SetPendingPose(this);
      }
    }
}

void Animator::UnmarkParts() {
  for (std::size_t i = 0; i < _rig.PartCount(); ++i)
    if (Transform* t = _rig.PartTransform(i); t && t->GetPendingPose() == this) t->SetPendingPose(nullptr);
}

void Animator::Write() {
  if (!_due) return;
  SamplePose();
  _due = false;
  for (std::size_t i = 0; i < _offsets.size(); ++i)
    if (Transform* t = _rig.PartTransform(i)) _rig.Apply(*t, i, _offsets[i]);
}

std::span<const int> Animator::TrackParts(int state) const {
  return std::span(_trackParts).subspan(_firstTrack[state], _firstTrack[state + 1] - _firstTrack[state]);
}

void Animator::Prefetch() const {
  PrefetchRange(std::span(_offsets));
  PrefetchRange(std::span(_trackParts));
  PrefetchRange(std::span(_firstTrack));
  _rig.Prefetch();
}

void Animator::WarnOnce(const std::string& key, std::string_view text) {
  if (Engine::Exists()) {
    Engine::Current().Service<AnimationSystem>().WarnOnce(key, text);
  } else {
    Log::Warning(text);
  }
}

std::string Animator::Describe() const { return fmt::format("Animator on \"{}\"", GetSceneObject().Name()); }

}  // namespace engine
