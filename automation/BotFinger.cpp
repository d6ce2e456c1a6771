/*
 * Keeps touches in time order and passes on at most one a frame to the engine's input. Callers
 * draw a reaction time and an aim first, then queue with Add or Tap; Frame sends what is due and
 * tracks whether the finger is down and where.
 */
#include "automation/BotFinger.h"

#include <algorithm>

#include "engine/platform/Input.h"

namespace automation {
namespace {
constexpr int kTouchPointer = 1;  // touches count from 1; the mouse is 0
}

BotFinger::BotFinger(BotSkill skill, std::uint32_t seed) : _skill(skill), _random(seed) {}

double BotFinger::ReactFrom(double now) {
  std::normal_distribution<double> reaction(_skill.reactionSeconds, _skill.reactionSpread);
  // The floor also catches negative draws: with the default skill a draw of 0.12 becomes 0.18.
  return now + std::max(_skill.fastestReaction, reaction(_random));
}

glm::vec2 BotFinger::Aim(glm::vec2 ground) {
  std::normal_distribution<float> error(0, _skill.aimError);
  return ground + glm::vec2(error(_random), error(_random));
}

glm::vec2 BotFinger::AimButton(glm::vec2 screen) {
  std::normal_distribution<float> error(0, _skill.tapError);
  return screen + glm::vec2(error(_random), error(_random));
}

void BotFinger::Add(Kind kind, glm::vec2 screen, double at) {
  // Frame looks only at the front, so times may not run backwards: 4.8 asked after a queued 5.0
  // becomes 5.0.
  if (!_touches.empty()) at = std::max(at, _touches.back().at);
  _touches.push_back({kind, screen, at});
}

void BotFinger::Tap(glm::vec2 screen, double at) {
  if (_down) Add(Kind::Lift, _at, at);
  Add(Kind::Press, screen, at);
  Add(Kind::Lift, screen, at);
}

void BotFinger::Frame(double now) {
  if (_touches.empty() || _touches.front().at > now) return;
  Touch touch = _touches.front();
  _touches.pop_front();
  // A slide with the finger up, or a lift of a finger not down, would be no touch at all.
  if (touch.kind == Kind::Move && !_down) touch.kind = Kind::Press;
  if (touch.kind == Kind::Lift && !_down) return;
  const engine::PointerPhase phase = touch.kind == Kind::Press  ? engine::PointerPhase::Down
                                     : touch.kind == Kind::Move ? engine::PointerPhase::Move
                                                                : engine::PointerPhase::Up;
  // A press while still down first lifts the finger where it was, so two events go out this frame.
  if (touch.kind == Kind::Press && _down) engine::Input::QueuePointer({engine::PointerPhase::Up, kTouchPointer, _at});
  engine::Input::QueuePointer({phase, kTouchPointer, touch.screen});
  _down = touch.kind != Kind::Lift;
  _at = touch.screen;
  _lastAt = now;
}

}  // namespace automation
