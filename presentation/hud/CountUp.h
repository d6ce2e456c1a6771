#pragma once
// CountUp: a number label that counts up to its value, as the win screen shows the coins a
// level earned: after `delay` it runs from 0 to the value over `duration` (OutCubic) on real
// time, ticking as the number grows, each tick a little higher than the last. Whoever writes the
// label while it counts has the last word: the count stops there.
//
//   countUp->Count(EarnedCoin);  // the label ends on exactly the whole number
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace VellTemplate {

class CountUp : public engine::Component {
 public:
  float delay = 0.3f;
  float duration = 0.8f;
  float tickInterval = 0.07f;  // real seconds at least between two ticks
  float lowPitch = 1.0f, highPitch = 1.6f;
  engine::Ref<engine::AudioSource> tick;

  void Count(float value);
  bool Counting() const { return _counting; }
  float Shown() const { return _shown; }

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  void Write(float value);

  float _target = 0;
  float _elapsed = 0;
  float _shown = 0;
  float _sinceTick = 0;
  bool _counting = false;
  std::string _written;
};

}  // namespace VellTemplate
