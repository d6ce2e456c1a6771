#pragma once
// The engine's demonstration scene (gravelmoor --demo): a lit ground with shadows and fog,
// moving shapes (instanced, fading and dissolving ones among them), a particle effect and a
// trail, and a UI strip with a fill bar, a rich-text label in Cyrillic and Polish letters and
// a button that counts its clicks. The window test finds the ground, the bar and the label
// in a screenshot at the places DemoLayout names.
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

namespace app {

// Where the demo's UI sits on the reference canvas (1080 x 1920, origin top left), and its colours.
struct DemoLayout {
  static constexpr glm::vec2 kBarMin{90, 60}, kBarMax{990, 120};
  static constexpr glm::vec2 kLabelMin{60, 150}, kLabelMax{1020, 230};
  static constexpr glm::vec2 kButtonMin{340, 260}, kButtonMax{740, 350};
  static constexpr glm::vec4 kBarFill{1.0f, 0.55f, 0.1f, 1};
  static constexpr glm::vec4 kBarTrack{0.16f, 0.17f, 0.22f, 1};
  static constexpr glm::vec4 kLabelHighlight{1.0f, 0.84f, 0.29f, 1};  // the rich-text colour tag
  static constexpr glm::vec4 kGround{0.36f, 0.62f, 0.30f, 1};
  // The bar's fill at game time t.
  static float BarFill(double t) { return static_cast<float>(0.5 + 0.4 * std::sin(t)); }
};

void BuildDemoScene(engine::Scene& scene);

}  // namespace app
