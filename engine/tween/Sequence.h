#pragma once
// Sequence: a handle to a timeline of tweens, intervals and callbacks, itself a tween (loops,
// delay, kill, complete, callbacks). Build it in the frame it is made; a tween put into a
// sequence is then steered by the sequence alone.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(Tween tween) : Tween(tween) {}

  // At the current end of the timeline.
  Sequence& Append(Tween tween);
  // At the same moment as the last thing added, alongside it.
  Sequence& Join(Tween tween);
  // At `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, Tween tween);
  // A pause at the current end.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  SequenceCore* Building(const char* what) const;
  void Place(const char* what, double at, Tween tween);
};

}  // namespace engine
