#pragma once
// ValueTween<T>: a float or vector value read by a getter and written by a setter. Without a
// getter the start is fixed (a plain value reported to an update callback).
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(const Object& target, Getter getter, Setter setter, T end, float duration)
      : TweenCore(target, duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

  static std::unique_ptr<ValueTween> Fixed(const Object& target, T from, T to, float duration, Setter setter) {
    auto tween = std::make_unique<ValueTween>(target, nullptr, std::move(setter), to, duration);
    tween->_start = from;
    return tween;
  }

  bool SetRelative(bool relative) override {
    if (started || _captured) return false;
    _relative = relative;
    return true;
  }

  // The given end becomes the start, shown at once; the current value becomes the end.
  bool MakeFrom() override {
    if (started || _captured) return false;
    const T current = _getter ? _getter() : _start;
    _start = _relative ? current + _end : _end;
    _end = current;
    _captured = true;
    if (_setter) _setter(_start);
    return true;
  }

  bool SetSnapping(bool snapping) override {
    _snapping = snapping;
    return true;
  }

 protected:
  void Startup() override {
    if (_captured) return;
    _captured = true;
    if (_getter) _start = _getter();
    if (_relative) _end = _start + _end;
  }

  void Apply(double, float eased) override {
    T value = _start + (_end - _start) * eased;
    if (_snapping) value = Round(value);
    if (_setter) _setter(value);
  }

 private:
  static float Round(float v) { return std::round(v); }
  template <class V>
  static V Round(V v) {
    return glm::round(v);
  }

  Getter _getter;
  Setter _setter;
  T _start{};
  T _end;
  bool _relative = false;
  bool _captured = false;
  bool _snapping = false;
};

}  // namespace engine
