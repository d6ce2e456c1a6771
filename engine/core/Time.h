#pragma once
// Time: the clock of the running engine. Scaled time drives the game; unscaled time keeps
// going at a time scale of 0 (pause menus, the tutorial hand). Inside a physics step the
// delta is the fixed step. Scaled time runs at time scale x game speed.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  static float DeltaTime();          // scaled seconds of this frame (the fixed step inside physics)
  static float UnscaledDeltaTime();  // real seconds of this frame
  static double GameTime();          // scaled seconds since the engine started
  static double UnscaledTime();      // real seconds since the engine started
  static float TimeScale();
  static void SetTimeScale(float scale);
  // The player's fast-forward (1, 2 or 3): a factor of its own on top of the time scale, so that
  // a pause (scale 0) still pauses and the game's own scale changes keep their meaning.
  static float GameSpeed();
  static void SetGameSpeed(float speed);
  static std::int64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool InPhysicsStep();

  // Used by the engine's frame loop only.
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void SetPhysicsStep(bool inside);
};

}  // namespace engine
