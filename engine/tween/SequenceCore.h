#pragma once
// SequenceCore: a timeline of tweens and callbacks, itself a tween. Its playhead drives the
// children; a child starts (and reads its start value) when the playhead first reaches it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  explicit SequenceCore(const Object& target);

  SequenceCore* AsSequence() override { return this; }

  // Building, before the first frame of the sequence.
  void Insert(double at, TweenCore& child);
  void InsertCallback(double at, std::function<void()> callback);
  void AppendInterval(double seconds);
  double End() const { return duration; }
  double LastStart() const { return _lastStart; }

  // The slots of the direct children, for the runner that owns them.
  std::vector<std::uint32_t> ChildSlots() const;
  void KillChildren();

 protected:
  void Startup() override;
  void Apply(double progress, float eased) override;
  void OnLoopBegin(int loop, bool backwards) override;
  void RewindState() override;

 private:
  struct Entry {
    double at;
    TweenCore* child;  // null for a callback
    std::function<void()> callback;
  };

  void Forward(double from, double to);
  void Backward(double from, double to);
  bool Touch(Entry& entry, double to);
  void Call(Entry& entry);
  void Grow(double end);

  std::vector<Entry> _entries;
  double _time = -1;  // the playhead; below 0 before anything has played
  double _lastStart = 0;
};

}  // namespace engine
