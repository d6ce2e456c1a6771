/*
 * Throws paper from the two bottom corners and moves it on unscaled time. OnEnable resets the age
 * and draws a flight for each piece; Update applies gravity, drag, spin and tumble until the age
 * reaches the lifetime, then hides the pieces. Pieces and flights are paired by index, so a null
 * piece still keeps its slot.
 */
#include "presentation/effects/Confetti.h"

#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace VellTemplate {

float Confetti::Next() {
  // xorshift32: enough to scatter paper, and apart from the game's own generator.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // The low 24 bits fit a float exactly, so the result runs from 0 to 1, both included.
  return static_cast<float>(_state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void Confetti::OnEnable() {
  _age = 0;
  _flights.assign(pieces.size(), {});
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    engine::ui::RectTransform* piece = pieces[i].Get();
    if (!piece) continue;
    // From two guns at the bottom corners, aimed up and inwards.
    const bool left = i % 2 == 0;
    // The spread is 18 degrees either way: 44 to 80 from the left, 100 to 136 from the right.
    const float angle = (left ? 62.0f : 118.0f) + (Next() - 0.5f) * 36.0f;
    const float speed = 1900 + Next() * 900;
    const float radians = angle * 3.14159265f / 180;
    _flights[i] = {{std::cos(radians) * speed, std::sin(radians) * speed}, (Next() - 0.5f) * 720, 4 + Next() * 8};
    piece->anchorMin = piece->anchorMax = {left ? 0.0f : 1.0f, 0.0f};
    piece->anchoredPosition = {0, -40};
    piece->GetSceneObject().SetActive(true);
  }
}

void Confetti::Update() {
  if (!Bursting()) return;
  const float dt = engine::Time::UnscaledDeltaTime();
  _age += dt;
  for (std::size_t i = 0; i < pieces.size() && i < _flights.size(); ++i) {
    engine::ui::RectTransform* piece = pieces[i].Get();
    if (!piece) continue;
    // Tested again because the age has just grown: the frame that crosses the lifetime hides the
    // pieces, and later ones return at the top.
    if (!Bursting()) {
      piece->GetSceneObject().SetActive(false);
      continue;
    }
    Flight& f = _flights[i];
    f.velocity.y -= gravity * dt;
    // The power makes drag independent of frame rate: 55% of the speed is left after a second,
    // however many steps it took.
    f.velocity *= std::pow(0.55f, dt);  // air: the paper slows and drifts down
    piece->anchoredPosition += f.velocity * dt;
    engine::Transform& t = piece->GetTransform();
    t.SetLocalEulerAngles({0, 0, t.LocalEulerAngles().z + f.spin * dt});
    // The index shifts the phase, so pieces do not tumble in step.
    t.SetLocalScale({std::cos(_age * f.flutter + static_cast<float>(i)), 1, 1});
  }
}

void Confetti::Inspect(engine::Inspector& inspector) const {
  const int count = static_cast<int>(pieces.size());
  GM_INSPECT(inspector, count, lifetime, _age);
}

}  // namespace VellTemplate
