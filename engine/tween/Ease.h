#pragma once
// Ease: the standard easing curves. Evaluate maps linear progress t in [0, 1] to eased
// progress; it is 0 at t = 0 and 1 at t = 1, and Back and Elastic overshoot in between.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// "OutQuad" for Ease::OutQuad; "" for a value outside the enumeration.
std::string_view EaseName(Ease ease);
// False, and `out` untouched, when `name` is not an ease.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
