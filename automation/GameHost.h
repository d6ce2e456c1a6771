#pragma once
// GameHost: how the automation starts the game without knowing it. The app implements it
// with the game's scenes; tests implement it with a small test game.
namespace engine {
class Engine;
}

namespace automation {

class GameHost {
 public:
  virtual ~GameHost() = default;
  // Called on a fresh engine whose input stage is installed and whose random generator is
  // seeded: registers the game's scenes and loads the first one, the loading scene (build
  // index 0) or, with straightIntoGame, the game scene (1). False when the game cannot start
  // (the log says why).
  virtual bool Boot(engine::Engine& engine, bool straightIntoGame) = 0;
};

}  // namespace automation
