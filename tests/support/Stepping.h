#pragma once
// Stepping: how the game-layer test worlds advance their engine, in whole 1/60 s frames.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

inline void StepFrames(engine::Engine& engine, int n = 1) {
  for (int i = 0; i < n; ++i) engine.Frame(kFrame);
}

// Whole frames until `seconds` more of game time have passed.
inline void StepGameSeconds(engine::Engine& engine, double seconds) {
  const double until = engine::Time::GameTime() + seconds - 1e-6;
  while (engine::Time::GameTime() < until) engine.Frame(kFrame);
}

// Frames until `done` holds; false once `seconds` of game time have passed without it.
inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& done, double seconds) {
  const double until = engine::Time::GameTime() + seconds;
  while (!done()) {
    if (engine::Time::GameTime() > until) return false;
    engine.Frame(kFrame);
  }
  return true;
}

}  // namespace testsupport
