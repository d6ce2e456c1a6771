#pragma once
// GameHost: how the automation starts the game without knowing it. The app implements it
// with the game's scenes; tests implement it with a small test game.
#include <string>
#include <vector>

#include "automation/text/Recording.h"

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
  // The run options a recording of this run must carry (the ad network), and their replay:
  // a recording's option, set before the game boots. False, with `problem` saying why, for an
  // option or a value this game does not know.
  virtual std::vector<RecordedOption> RecordedOptions() const { return {}; }
  virtual bool ApplyRecordedOption(const RecordedOption& option, std::string& problem) {
    problem = "this game takes no option \"" + option.key + "\"";
    return false;
  }
};

}  // namespace automation
