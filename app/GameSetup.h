#pragma once
// GameSetup: the one place that knows which scenes make the game and what the command line
// changes in it. Every run of the real game (window, headless, script, replay) boots through it.
#include "app/Options.h"
#include "automation/GameHost.h"

namespace app {

// Fills the game's settings from the command line (--level, --lang).
void ApplyGameOptions(const Options& options);

class GameSetup : public automation::GameHost {
 public:
  // Registers the loading scene (0) and the game scene (1), then loads the first.
  bool Boot(engine::Engine& engine, bool straightIntoGame) override;
};

}  // namespace app
