/*
 * Gathers a level's figures while it runs and turns them into board lines when it ends. Start
 * hooks OnGameStart and Finish to the LevelManager's events; Finish stops the clock, reads the
 * coins, passes each figure through Keep, saves the preferences and hands the lines to the board.
 * The flags for started, clock stopped and finished are set once and not cleared here, so one
 * object serves one level.
 */
#include "game/state/LevelStats.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/economy/UpgradeManager.h"
#include "game/state/GameManager.h"
#include "game/state/LevelBests.h"
#include "game/state/LevelManager.h"

namespace VellTemplate {

namespace {

int CurrentLevel() { return GameManager::instance ? GameManager::instance->level : 1; }

}  // namespace

void LevelStats::Awake() {
  if (!instance) instance = this;
}

void LevelStats::OnDestroy() {
  // Only the registered object clears the pointer, so the end of a duplicate leaves the first one
  // in place.
  if (instance == this) instance = nullptr;
}

void LevelStats::Start() {
  LevelManager* level = LevelManager::instance;
  if (!level) return;
  level->startEvent.Subscribe(this, [this] { OnGameStart(); });
  level->endGameEvent.Subscribe(this, [this](bool won) { Finish(won); });
}

void LevelStats::OnGameStart() {
  if (_started) return;
  _started = true;
  _startTime = engine::Time::GameTime();
}

void LevelStats::CountKill(KillCause cause) {
  if (!_finished) ++_kills[static_cast<std::size_t>(cause)];
}

void LevelStats::SpendEnergy(float amount) {
  // A single NaN or infinity would stay in the sum for good, so such amounts are dropped.
  if (!_clockStopped && std::isfinite(amount) && amount > 0) _energySpent += amount;
}

void LevelStats::StopClock() {
  if (_clockStopped) return;
  _clockStopped = true;
  _endTime = engine::Time::GameTime();
}

int LevelStats::SecondsPlayed() const {
  if (!_started) return 0;
  const double end = _clockStopped ? _endTime : engine::Time::GameTime();
  // A start at 10.0 and an end at 72.6 give 63. A clock stopped before the start gives 0, not a
  // negative time.
  return static_cast<int>(std::lround(std::max(0.0, end - _startTime)));
}

int LevelStats::EnergySpent() const { return static_cast<int>(std::lround(_energySpent)); }

void LevelStats::Finish(bool won) {
  // A second call would record the same figures again, against bests that already include them.
  if (_finished) return;
  // Does nothing if the clock has already stopped, so the earlier end time stands.
  StopClock();
  _finished = true;
  const UpgradeManager* economy = UpgradeManager::Instance;
  _coins = economy ? static_cast<int>(std::lround(std::max(0.0f, economy->EarnedCoin))) : 0;
  _lines.clear();
  for (std::size_t i = 0; i < kKillCauseCount; ++i) {
    const auto cause = static_cast<KillCause>(i);
    // The last test leans on the order of KillCause: causes up to Shatter are always listed, so a
    // new one placed before it would be too.
    Keep(KillCauseName(cause), _kills[i], true, true, cause <= KillCause::Shatter, StatLine::Unit::Count);
  }
  Keep("coins", _coins, true, true, true, StatLine::Unit::Count);
  // Fast and frugal are records of a won level only: losing quickly is no feat.
  Keep("time", SecondsPlayed(), false, won, true, StatLine::Unit::Seconds);
  Keep("energy", EnergySpent(), false, won, true, StatLine::Unit::Count);
  engine::Prefs::Save();
  engine::Log::Info("Level {} {}: {} kills by guards, {} by ditches, {} by shatters, {} coins, {} s, {} energy", CurrentLevel(),
                    won ? "won" : "lost", Kills(KillCause::Guards), Kills(KillCause::Ditch), Kills(KillCause::Shatter), _coins,
                    SecondsPlayed(), EnergySpent());
  if (StatsBoard* shown = board.Get()) shown->Show(_lines);
}

// One figure: recorded as the level's best when `counts`, listed when `always` or when it or
// its best is more than nothing.
void LevelStats::Keep(std::string_view stat, int value, bool moreIsBetter, bool counts, bool always, StatLine::Unit unit) {
  const int level = CurrentLevel();
  // A figure that does not count, such as a lost level's time, is shown beside the old best and
  // not marked as new.
  LevelBests::Result best{LevelBests::Best(stat, level), false};
  if (counts) best = LevelBests::Record(stat, level, value, moreIsBetter ? LevelBests::Better::More : LevelBests::Better::Less);
  // Recording comes before this return, so a zero left off the board has still been passed to
  // LevelBests.
  if (!always && value <= 0 && best.best <= 0) return;
  _lines.push_back({std::string(stat), value, best.best, unit, best.isNew});
}

void LevelStats::Inspect(engine::Inspector& inspector) const {
  for (std::size_t i = 0; i < kKillCauseCount; ++i) inspector.Field(KillCauseName(static_cast<KillCause>(i)), _kills[i]);
  int total = 0;
  for (int kills : _kills) total += kills;
  inspector.Field("kills", total).Field("coins", _coins).Field("seconds", SecondsPlayed()).Field("energy", EnergySpent());
  GM_INSPECT(inspector, board);
  inspector.Field("clockStopped", _clockStopped).Field("finished", _finished).Field("lines", static_cast<int>(_lines.size()));
}

bool LevelStats::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(StopClock, Finish) || Component::Invoke(method, args);
}

}  // namespace VellTemplate
