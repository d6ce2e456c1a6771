#pragma once
// GameSetup: the one place that knows which scenes make the game and what the command line
// changes in it. Every run of the real game (window, headless, script, replay) boots through it.
#include "app/Options.h"
#include "automation/GameHost.h"

namespace app {

// Fills the game's settings from the command line (--level, --lang) and the environment
// (GRAVELMOOR_CLOCK).
void ApplyGameOptions(const Options& options);
// GRAVELMOOR_CLOCK, seconds since the epoch, is the wall clock the reminders count from (tests);
// a value that is not one is refused with a line and the system's clock is used.
void ApplyReminderClock();

class GameSetup : public automation::GameHost {
 public:
  // Registers the loading scene (0) and the game scene (1), then loads the first.
  bool Boot(engine::Engine& engine, bool straightIntoGame) override;
  // "option ads NAME": the ad network the session ran with. A recording without it replays with
  // the network the command line gives (the game's own by default).
  std::vector<automation::RecordedOption> RecordedOptions() const override;
  bool ApplyRecordedOption(const automation::RecordedOption& option, std::string& problem) override;
};

}  // namespace app
