#pragma once
// Content: makes all of the game's procedural content at once, for start-up (so that no level
// pays for it mid-play) and for measuring what that costs. Each part is also made on first use
// without this.
#include <cstddef>

namespace engine {
class Scene;
}

namespace art {

struct ContentSummary {
  std::size_t meshes = 0;
  std::size_t controllers = 0;
  std::size_t icons = 0;
  std::size_t sounds = 0;
};

class Content {
 public:
  // Icons, sounds and music, animator controllers; with a scene, every model's meshes too (one
  // copy of each model is built into it and destroyed again at the end of the frame).
  static ContentSummary Generate(engine::Scene* scene = nullptr);
  // Forgets everything made, so that the next use makes it afresh (tests, benchmarks).
  static void Clear();
};

}  // namespace art
