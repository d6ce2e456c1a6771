#pragma once
// BotCampaign: one bot plays the game from the start screen of level 1 up to a last level, the
// way a player does: it buys upgrades at the start screen, presses start, plays, dismisses the
// end screen and its popups, and plays the next level (or the same one again after a loss)
// with the coins and upgrades it has. A level lost `attempts` times in a row is the bot's wall:
// the campaign stops there. One engine, one seed, virtual time; nothing in it reads the game's
// inner state: the bot sees through BotScreen and touches through BotFinger.
#include <cstdint>
#include <memory>

#include "automation/BotFinger.h"
#include "automation/BotPlay.h"
#include "automation/BotPolicy.h"
#include "automation/GameHost.h"

namespace engine {
class Engine;
}

namespace automation {

struct BotCampaignOptions {
  BotPolicy policy = BotPolicy::Full;
  std::uint32_t seed = 1;
  int lastLevel = 40;
  int attempts = 3;           // tries of one level before the campaign stops there
  double levelCap = 1200;     // seconds of one level before it counts as a stall
  BotSkill skill;
};

enum class BotLevelEnd { Won, Lost, Stalled };

struct BotLevelOutcome {
  int level = 0;
  int attempt = 0;
  BotLevelEnd end = BotLevelEnd::Lost;
  double seconds = 0;    // from the start button to the end screen
  int shopSpent = 0;     // coins paid at the start screen before the level
  int shopBought = 0;
  BotTally tally;
};

// Measures what the bot may not look at, for the balance report; it never reaches the bot.
class BotWatcher {
 public:
  virtual ~BotWatcher() = default;
  virtual void LevelStarted(engine::Engine& engine) = 0;
  virtual void Frame(engine::Engine& engine) = 0;
  virtual void LevelEnded(engine::Engine& engine, const BotLevelOutcome& outcome) = 0;
};

class BotCampaign {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  BotCampaign(GameHost& host, BotCampaignOptions options, BotWatcher& watcher);
  ~BotCampaign();
  // 0 when the campaign ran (whatever the bot reached), 1 when the game stopped answering.
  int Run();
  // The level the campaign stopped at: past the last level, or the wall.
  int Reached() const { return _reached; }

 private:
  bool Step();
  // Frames until the condition holds; false after `seconds` of unscaled time.
  template <class Condition>
  bool Until(Condition condition, double seconds);
  bool Shop(int level);
  BotLevelOutcome PlayLevel(int level, int attempt);
  bool Dismiss();

  GameHost& _host;
  BotCampaignOptions _options;
  BotWatcher& _watcher;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<class BotScreen> _screen;
  BotFinger _finger;
  int _reached = 1;
  int _shopSpent = 0, _shopBought = 0;
  double _wanted = 0;  // the upgrade the shop could not yet pay for
};

}  // namespace automation
