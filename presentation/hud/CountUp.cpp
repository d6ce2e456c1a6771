/*
 * Count() restarts the run and writes 0. Update() then works out each number from the time
 * elapsed, not by adding steps, so a slow frame skips numbers without delaying the end. _written
 * keeps the last text put on the label, which is how a foreign write is noticed.
 */
#include "presentation/hud/CountUp.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "presentation/sound/SoundManager.h"

namespace VellTemplate {

void CountUp::Count(float value) {
  _target = std::max(value, 0.0f);
  _elapsed = 0;
  // Starting at a full interval lets the first change tick at once.
  _sinceTick = tickInterval;
  _counting = true;
  Write(0);
}

void CountUp::Write(float value) {
  _shown = value;
  if (auto* label = GetSceneObject().GetComponent<engine::ui::Text>()) {
    _written = fmt::format("{:.0f}", value);
    label->text = _written;
  }
}

void CountUp::Update() {
  if (!_counting) return;
  auto* label = GetSceneObject().GetComponent<engine::ui::Text>();
  if (!label || label->text != _written) {  // written by someone else: theirs stands
    _counting = false;
    return;
  }
  const float dt = engine::Time::UnscaledDeltaTime();
  _elapsed += dt;
  _sinceTick += dt;
  const float t = duration > 0 ? std::clamp((_elapsed - delay) / duration, 0.0f, 1.0f) : (_elapsed >= delay ? 1.0f : 0.0f);
  // With a target of 100, t = 0.5 eases to 0.875 and shows 87; the last step takes the target
  // itself, unfloored.
  const float value = t >= 1 ? _target : std::floor(_target * engine::Evaluate(engine::Ease::OutCubic, t));
  if (value != _shown) {
    Write(value);
    if (_sinceTick >= tickInterval && tick) {
      tick->SetPitch(lowPitch + (highPitch - lowPitch) * t);
      SoundManager::PlayEffect(tick.Get(), SoundPriority::Player);
      _sinceTick = 0;
    }
  }
  if (t >= 1) _counting = false;
}

void CountUp::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, delay, duration, _counting, _shown); }

}  // namespace VellTemplate
