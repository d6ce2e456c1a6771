#pragma once
// BotScreen: what a balance bot sees of the running game, and nothing more: the HUD by the
// names scripts use (is it shown, can a finger tap it, what does its label say, how big is it
// drawn), the enemies standing on the field and the marked dig spots, as places on the ground.
// It reads no component's inner state; a bot that decides through it decides as a player
// looking at the screen would.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "automation/ClassIndex.h"
#include "automation/EngineContext.h"

namespace engine {
class Engine;
}

namespace automation {

class BotScreen {
 public:
  explicit BotScreen(engine::Engine& engine);

  bool Shown(const std::string& name);
  // The window point a finger presses to tap the button, when it can be tapped now.
  std::optional<glm::vec2> Button(const std::string& name);
  // The label's text as drawn: rich-text tags taken out.
  std::string Text(const std::string& name);
  // The first number the label shows (1.2M reads as 1,200,000); none when it shows none.
  std::optional<double> Number(const std::string& name);
  float Scale(const std::string& name);
  struct SeenEnemy {
    glm::vec2 at;      // x, z on the ground
    std::string kind;  // what it looks like: its object is named after its kind ("ROBOT")
  };
  // The enemies on the field.
  std::vector<SeenEnemy> Enemies();
  std::vector<glm::vec2> DigSpots();
  // The window point of a point on the ground, or `height` above it; none when the camera does
  // not see it.
  std::optional<glm::vec2> OnScreen(glm::vec2 ground, float height = 0);

  // The number in a label's text, as Number reads it.
  static std::optional<double> ParseNumber(const std::string& text);
  static std::string StripTags(const std::string& text);

 private:
  std::vector<glm::vec2> Places(const char* className);

  engine::Engine& _engine;
  EngineContext _context;
  ClassIndex _classes;
};

}  // namespace automation
