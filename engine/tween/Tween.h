#pragma once
// Tween: a handle to one running tween (or sequence). Setters chain and return the handle;
// on an empty, finished or killed handle every call does nothing. Handles are cheap to copy
// and never dangle: a handle outliving its tween simply reads as inactive.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class TweenCore;

class Tween {
 public:
  Tween() = default;

  // Running or waiting for its delay; false once finished, killed, or its target is gone.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  // Stops it where it is; the complete callback is not called. `complete`: jump to the end
  // first, as Complete does.
  void Kill(bool complete = false);
  // Jumps to the end value, calls the complete callback once, and ends the tween.
  void Complete();

  // Options: set them in the frame the tween is made (delay, ease and loops are fixed once it starts).
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // loops: total plays, -1 for endless; a yoyo's even count ends back at the start value.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Advances in real time, also while the time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs from the given end value back to the current value; the target jumps there at once.
  Tween& From();
  // Rounds the value to whole numbers at every step.
  Tween& SetSnapping(bool snapping = true);
  // Paths: faces the point `fraction` of the path ahead (0.01 looks just ahead).
  Tween& SetLookAhead(float fraction);

  // Callbacks. Start: once, when the delay has passed. Update: after every advance.
  // Step complete: at the end of each loop. Complete: once, at the end. Kill: when it ends
  // for any reason but the loss of its target (which ends it without any callback).
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);
  // Paths: the number of each point as it is reached (0 is where the move began).
  Tween& OnWaypoint(std::function<void(int)> callback);

  // Seconds advanced since it was made, delay included; 0 when inactive.
  double Elapsed() const;
  // Seconds of one loop (a sequence: its whole timeline).
  float Duration() const;

  friend bool operator==(const Tween& a, const Tween& b) { return a._slot == b._slot && a._serial == b._serial; }

 protected:
  // The live core, or nullptr.
  TweenCore* Core() const;
  // As Core, but nullptr (and a warning naming `what`) for a tween inside a sequence.
  TweenCore* Steerable(const char* what) const;

 private:
  friend class TweenRunner;
  Tween(std::uint32_t slot, std::uint64_t serial) : _slot(slot), _serial(serial) {}

  std::uint32_t _slot = 0;
  std::uint64_t _serial = 0;  // 0: empty
};

}  // namespace engine
