#pragma once
// GameBridge: the script runner's reach into the UI toolkit (canvas points, buttons) and the
// main camera, the layers a real touch goes through. Kept apart so that the runner itself
// knows nothing of those layers' classes.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Engine;
}

namespace automation {

struct ClickTarget {
  bool ok = false;
  std::string reason;  // why it cannot be clicked
  glm::vec2 screen{0, 0};
};

class GameBridge {
 public:
  // A point of the 1080 x 1920 reference canvas in window pixels.
  static glm::vec2 CanvasToScreen(engine::Engine& engine, glm::vec2 canvas);
  // The centre of the button on the scene object of that name, when it can take a click.
  static ClickTarget FindClickTarget(engine::Engine& engine, const std::string& name);
  // A world point in window pixels through the main camera; false with the reason when there is
  // no main camera or the point is behind it.
  static bool WorldToScreen(glm::vec3 world, glm::vec2& screen, std::string& reason);
};

}  // namespace automation
