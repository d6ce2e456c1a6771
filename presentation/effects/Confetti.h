#pragma once
// Confetti: a burst of paper over a screen as it is shown (the win screen). Its pieces are UI
// rectangles made once by the builder, children of this object; each time the object is shown
// they fly up from the bottom edge, spin, tumble and fall back out of sight over a few seconds
// of real time, then hide. Its own generator scatters them, so the game's random stream is
// untouched (a replay stays the same run).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace VellTemplate {

class Confetti : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::RectTransform>> pieces;
  float lifetime = 3.2f;  // seconds until the last piece is gone
  float gravity = 1500;   // canvas units per second squared

  void OnEnable() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

  bool Bursting() const { return _age < lifetime; }

 private:
  struct Flight {
    glm::vec2 velocity{0};
    float spin = 0;    // degrees per second
    float flutter = 0; // how fast it tumbles (a paper edge-on looks thin)
  };
  float Next();  // 0 to 1

  std::vector<Flight> _flights;
  float _age = 1e9f;
  std::uint32_t _state = 0x9E3779B9u;
};

}  // namespace VellTemplate
