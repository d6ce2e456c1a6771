/*
 * Plays level after level by running the engine a frame at a time, until the last level, the
 * attempt limit, a stall or a missing screen ends the run. Run boots the game, then loops: wait
 * for the start screen, read the level, shop, play, dismiss. All waiting runs through Step, so
 * queued touches keep going out while time passes. Shop leaves its spending and the wanted price
 * in members, which PlayLevel copies into the outcome and hands to BotPlay, so it must run first.
 */
#include "automation/BotCampaign.h"

#include "automation/BotScreen.h"
#include "automation/BotShop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

namespace automation {
namespace {

constexpr double kScreenWait = 60;  // seconds for a screen to come (scene loads, popups)
constexpr double kShopCap = 120;
constexpr double kFirstLook = 0.5;
// Whatever shows after a level, tapped in this order until the next start screen.
constexpr const char* kDismissButtons[] = {
    "OnClick_ExitUnlockedEnemyPanel", "OnClick_ExitUnlockedPowerUpPanel", "OnClick_ExitRateUs",
    "doubleCoinNoThanksButton",       "successContinueButton",            "OnPressRestart",
};

}  // namespace

// The finger draws from its own generator, seeded from the campaign seed: seed 1 gives 7919 + 17 =
// 7936.
BotCampaign::BotCampaign(GameHost& host, BotCampaignOptions options, BotWatcher& watcher)
    : _host(host), _options(options), _watcher(watcher), _finger(options.skill, options.seed * 7919u + 17u) {}

BotCampaign::~BotCampaign() {
  // The screen was built from the engine, so it goes first.
  _screen.reset();
  _engine.reset();
}

bool BotCampaign::Step() {
  // The finger goes first, so a touch that is due is queued before this frame runs, not after it.
  _finger.Frame(engine::Time::UnscaledTime());
  _engine->Frame(kFrame);
  return true;
}

template <class Condition>
bool BotCampaign::Until(Condition condition, double seconds) {
  const double deadline = engine::Time::UnscaledTime() + seconds;
  while (!condition()) {
    if (engine::Time::UnscaledTime() > deadline) return false;
    Step();
  }
  return true;
}

int BotCampaign::Run() {
  _engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*_engine);
  engine::Random::Seed(_options.seed);
  if (!_host.Boot(*_engine, true)) return 1;
  _screen = std::make_unique<BotScreen>(*_engine);
  int attempt = 0, lastLevel = 0;
  while (true) {
    if (!Until([this] { return _screen->Button("OnPressStart").has_value() && !_finger.Busy(); }, kScreenWait)) {
      engine::Log::Error("Balance bot: no start screen came");
      return 1;
    }
    // A player takes in the screen before reading it: its labels are filled as it opens.
    const double opened = engine::Time::UnscaledTime();
    Until([&] { return engine::Time::UnscaledTime() - opened >= kFirstLook; }, kScreenWait);
    const int level = static_cast<int>(_screen->Number("MainPanel.levelText").value_or(0));
    _reached = level;
    if (level > _options.lastLevel) return 0;
    // With 3 attempts, three losses of level 7 count 1, 2, 3; when the start screen shows 7 a
    // fourth time the count is 4 and the campaign ends with 7 reached.
    attempt = level == lastLevel ? attempt + 1 : 1;
    lastLevel = level;
    if (attempt > _options.attempts) return 0;
    if (!Shop(level)) return 1;
    const BotLevelOutcome outcome = PlayLevel(level, attempt);
    _watcher.LevelEnded(*_engine, outcome);
    // A stalled level has shown no end panel, so there is nothing to dismiss and the run ends
    // here.
    if (outcome.end == BotLevelEnd::Stalled) return 0;
    if (!Dismiss()) return 1;
  }
}

bool BotCampaign::Shop(int) {
  BotShop shop(_options.policy, *_screen, _finger);
  const double deadline = engine::Time::UnscaledTime() + kShopCap;
  // When Think has nothing more to do, frames still run until the last queued taps are delivered.
  while (shop.Think(engine::Time::UnscaledTime()) || _finger.Busy()) {
    if (engine::Time::UnscaledTime() > deadline) break;
    Step();
  }
  _wanted = shop.Wanted();
  _shopSpent = shop.Spent();
  _shopBought = shop.Bought();
  return true;
}

BotLevelOutcome BotCampaign::PlayLevel(int level, int attempt) {
  BotLevelOutcome outcome;
  outcome.level = level;
  outcome.attempt = attempt;
  outcome.shopSpent = _shopSpent;
  outcome.shopBought = _shopBought;
  // The start button, pressed as a finger would; the level begins when the play screen shows.
  Until([this] { return !_finger.Busy(); }, kScreenWait);
  if (const auto start = _screen->Button("OnPressStart"))
    _finger.Tap(_finger.AimButton(*start), _finger.ReactFrom(engine::Time::UnscaledTime()));
  Until([this] { return _screen->Shown("gamePanel"); }, kScreenWait);
  _watcher.LevelStarted(*_engine);
  BotPlay play(_options.policy, *_screen, _finger, level, _wanted);
  const double started = engine::Time::UnscaledTime();
  // Stands unless an end panel shows before the level cap runs out.
  outcome.end = BotLevelEnd::Stalled;
  while (engine::Time::UnscaledTime() - started < _options.levelCap) {
    // Checked before the bot thinks, so it asks for no new touch once an end panel shows.
    if (_screen->Shown("EndPanel.success")) {
      outcome.end = BotLevelEnd::Won;
      break;
    }
    if (_screen->Shown("EndPanel.fail")) {
      outcome.end = BotLevelEnd::Lost;
      break;
    }
    play.Think(engine::Time::UnscaledTime());
    Step();
    _watcher.Frame(*_engine);
  }
  outcome.seconds = engine::Time::UnscaledTime() - started;
  outcome.tally = play.Tally();
  return outcome;
}

bool BotCampaign::Dismiss() {
  // The finger lifts first: a line or a dig may still be under way as the level ends.
  Until([this] { return !_finger.Busy(); }, kScreenWait);
  const double deadline = engine::Time::UnscaledTime() + kScreenWait;
  while (!_screen->Shown("mainPanel") || !_screen->Button("OnPressStart")) {
    if (engine::Time::UnscaledTime() > deadline) {
      engine::Log::Error("Balance bot: the end screen never led to the next start screen");
      return false;
    }
    // One tap at a time: the first button showing in list order gets it, and a button still there
    // afterwards is tapped again.
    if (!_finger.Busy()) {
      for (const char* name : kDismissButtons) {
        if (const auto at = _screen->Button(name)) {
          _finger.Tap(_finger.AimButton(*at), _finger.ReactFrom(engine::Time::UnscaledTime()));
          break;
        }
      }
    }
    Step();
  }
  return true;
}

}  // namespace automation
