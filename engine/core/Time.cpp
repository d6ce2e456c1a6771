/*
 * Holds one shared set of clock values that BeginFrame advances and the getters read. Setters only
 * store their value, so a new scale or speed first shows in the delta of the next BeginFrame.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Clock {
  float delta = 0;
  float unscaledDelta = 0;
  // Double, because a growing float sum would start to round away small frame deltas.
  double gameTime = 0;
  double unscaledTime = 0;
  float scale = 1;
  float speed = 1;
  std::int64_t frame = 0;
  int targetFrameRate = 60;
  bool inPhysics = false;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

// Only this getter switches inside a physics step; GameTime and UnscaledDeltaTime keep the frame's
// values.
float Time::DeltaTime() { return TheClock().inPhysics ? kFixedDeltaTime : TheClock().delta; }
float Time::UnscaledDeltaTime() { return TheClock().unscaledDelta; }
double Time::GameTime() { return TheClock().gameTime; }
double Time::UnscaledTime() { return TheClock().unscaledTime; }
float Time::TimeScale() { return TheClock().scale; }
std::int64_t Time::FrameCount() { return TheClock().frame; }
int Time::TargetFrameRate() { return TheClock().targetFrameRate; }
bool Time::InPhysicsStep() { return TheClock().inPhysics; }

void Time::SetTimeScale(float scale) {
  // NaN passes a plain "< 0" test, and once added to gameTime it would stay there until Reset.
  if (!std::isfinite(scale) || scale < 0) {
    Log::Warning("Time scale must be a finite number of 0 or more; kept the old one");
    return;
  }
  TheClock().scale = scale;
}

float Time::GameSpeed() { return TheClock().speed; }

void Time::SetGameSpeed(float speed) {
  if (!std::isfinite(speed) || speed <= 0) {
    Log::Warning("Game speed must be a finite number above 0; kept the old one");
    return;
  }
  TheClock().speed = speed;
}

void Time::SetTargetFrameRate(int fps) { TheClock().targetFrameRate = fps; }

// Also puts scale, speed, target frame rate and the physics flag back to their defaults.
void Time::Reset() { TheClock() = Clock{}; }

void Time::BeginFrame(float unscaledDelta) {
  Clock& c = TheClock();
  c.unscaledDelta = unscaledDelta;
  // 0.02 s at scale 0.5 and speed 3 gives 0.03.
  c.delta = unscaledDelta * c.scale * c.speed;
  c.unscaledTime += unscaledDelta;
  c.gameTime += c.delta;
  ++c.frame;
}

void Time::SetPhysicsStep(bool inside) { TheClock().inPhysics = inside; }

}  // namespace engine
