#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

namespace engine {

SequenceCore::SequenceCore(const Object& target) : TweenCore(target, 0) {
  ease = Ease::Linear;  // the children carry their own eases; the timeline runs at an even pace
}

void SequenceCore::Grow(double end) {
  if (end > duration) duration = static_cast<float>(end);
}

void SequenceCore::Insert(double at, TweenCore& child) {
  _entries.push_back({at, &child, nullptr});
  _lastStart = at;
  Grow(at + child.FullDuration());
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  _entries.push_back({at, nullptr, std::move(callback)});
  _lastStart = at;
  Grow(at);
}

void SequenceCore::AppendInterval(double seconds) {
  _lastStart = duration;
  Grow(duration + seconds);
}

std::vector<std::uint32_t> SequenceCore::ChildSlots() const {
  std::vector<std::uint32_t> slots;
  for (const Entry& e : _entries)
    if (e.child) slots.push_back(e.child->slot);
  return slots;
}

void SequenceCore::KillChildren() {
  for (Entry& e : _entries)
    if (e.child && !e.child->dead) {
      e.child->dead = true;
      e.child->quiet = true;
      if (SequenceCore* inner = e.child->AsSequence()) inner->KillChildren();
    }
}

void SequenceCore::Startup() {
  std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
}

void SequenceCore::Call(Entry& entry) {
  if (quiet || dead || !entry.callback) return;
  auto call = entry.callback;  // the callback may kill this sequence
  call();
}

// A child whose target died is dropped quietly; the rest of the timeline goes on.
bool SequenceCore::Touch(Entry& entry, double to) {
  TweenCore& child = *entry.child;
  if (child.dead) return false;
  if (!child.TargetAlive()) {
    child.dead = true;
    child.quiet = true;
    if (SequenceCore* inner = child.AsSequence()) inner->KillChildren();
    return false;
  }
  child.Goto(to - entry.at);
  return true;
}

void SequenceCore::Forward(double from, double to) {
  for (Entry& e : _entries) {
    if (dead) return;
    if (!e.child) {
      if (from < e.at && e.at <= to + kTimeEpsilon) Call(e);
      continue;
    }
    if (to + kTimeEpsilon < e.at) continue;  // not reached yet
    if (e.child->finished && from > e.at + e.child->FullDuration() + kTimeEpsilon) continue;  // long done
    Touch(e, to);
  }
}

void SequenceCore::Backward(double from, double to) {
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
    if (dead) return;
    Entry& e = *it;
    if (!e.child) {
      if (to < e.at && e.at <= from) Call(e);
      continue;
    }
    if (from + kTimeEpsilon < e.at) continue;                                 // was already before it
    if (to > e.at + e.child->FullDuration() + kTimeEpsilon) continue;         // still after it
    Touch(e, to);
  }
}

void SequenceCore::Apply(double progress, float eased) {
  const double shaped = ease == Ease::Linear ? progress : static_cast<double>(eased);
  const double to = std::clamp(shaped, 0.0, 1.0) * duration;
  const double from = _time;
  _time = to;
  if (to >= from) Forward(from, to);
  else Backward(from, to);
}

void SequenceCore::OnLoopBegin(int loop, bool backwards) {
  if (loop == 0 || backwards) return;
  // A forward leg plays from the top: a restart first puts every child back at its start.
  if (loopType == LoopType::Restart) RewindState();
  _time = -1;
}

void SequenceCore::RewindState() {
  for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
    if (it->child && !it->child->dead && it->child->TargetAlive()) it->child->Rewind();
  _time = -1;
}

}  // namespace engine
