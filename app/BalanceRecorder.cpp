/*
 * Measures each level a bot plays by looking at the game's own managers, and writes the result as
 * a CSV row. LevelStarted clears the counters, Frame finds deaths by comparing the enemies listed
 * now with those it saw a frame earlier, and LevelEnded joins the tallies with the bot's outcome.
 * Frame therefore has to run on every frame of a level: a death that falls into a gap may go
 * uncounted.
 */
#include "app/BalanceRecorder.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

#include "automation/ClassIndex.h"
#include "engine/core/Engine.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/AllyBase.h"
#include "game/enemies/Enemy.h"
#include "game/powerups/PowerupManager.h"
#include "game/state/LevelData.h"
#include "game/state/LevelManager.h"

namespace app {
namespace {

const char* EndName(automation::BotLevelEnd end) {
  switch (end) {
    case automation::BotLevelEnd::Won: return "won";
    case automation::BotLevelEnd::Lost: return "lost";
    case automation::BotLevelEnd::Stalled: return "stalled";
  }
  return "lost";
}

// Null when no castle is alive, which LevelEnded writes as zero health. With several, the first
// one found is used.
AllyBase* Castle(const engine::Engine& engine) {
  automation::ClassIndex index;
  const auto found = index.Live(engine, "AllyBase");
  return found.empty() ? nullptr : static_cast<AllyBase*>(found.front());
}

bool PowerupRunning() {
  const PowerupManager* p = PowerupManager::Instance;
  return p && (p->isLavaRockActive || p->isAircraftActive || p->isMissileLauncherActive || p->isMeteorRainActive);
}

}  // namespace

BalanceRecorder::BalanceRecorder(std::ostream& out, std::string policy, std::uint32_t seed)
    : _out(out), _policy(std::move(policy)), _seed(seed) {}

// The names must stay in the same order as the arguments in LevelEnded; nothing checks that they
// match.
std::string BalanceRecorder::Header() {
  return "policy,seed,level,attempt,result,seconds,kills,required,castle_health,castle_full,coins_before,"
         "coins_earned,coins_after,spent_upgrades,upgrades_bought,spent_in_level,guard_level,energy_level,guards,"
         "kills_fall,kills_guards,kills_powerups,kills_shatter,digs,lines,freezes,shatter_taps,powerups,balloons";
}

void BalanceRecorder::LevelStarted(engine::Engine&) {
  _coinsBefore = UpgradeManager::Instance ? UpgradeManager::Instance->money : 0;
  _living.clear();
  std::fill(std::begin(_kills), std::end(_kills), 0);
}

// The order of the tests decides. An enemy frozen a frame ago counts as shattered even if its
// collider is off, and a death by damage goes to the power-ups whenever one is running, whoever
// dealt the blow.
BalanceRecorder::Cause BalanceRecorder::CauseOf(const Enemy& enemy, bool wasFrozen) const {
  if (wasFrozen) return Shatter;
  // A fall switches the body's collider off; a death by damage leaves it on while it fades.
  if (enemy.col && !enemy.col->Enabled()) return Fall;
  return PowerupRunning() ? Powerups : Guards;
}

void BalanceRecorder::Frame(engine::Engine&) {
  const VellTemplate::LevelManager* level = VellTemplate::LevelManager::instance;
  if (!level) return;
  // Whoever left the list of the living since the last frame died (or fell) in it.
  for (const Seen& seen : _living) {
    const Enemy* enemy = seen.enemy.Get();
    // An enemy already gone, or unlisted without dying, is not counted.
    if (!enemy || !enemy->isDying) continue;
    const bool stillListed = std::any_of(level->enemyList.begin(), level->enemyList.end(),
                                         [enemy](const engine::Ref<Enemy>& e) { return e.Get() == enemy; });
    if (!stillListed) ++_kills[CauseOf(*enemy, seen.frozen)];
  }
  _living.clear();
  // Taken after the comparison, so it serves the next frame. The frozen state is stored now
  // because it may have changed by the time the death is noticed.
  for (const engine::Ref<Enemy>& e : level->enemyList)
    if (const Enemy* enemy = e.Get()) _living.push_back({e, enemy->IsFrozen()});
}

void BalanceRecorder::LevelEnded(engine::Engine& engine, const automation::BotLevelOutcome& o) {
  const UpgradeManager* upgrades = UpgradeManager::Instance;
  const VellTemplate::LevelManager* level = VellTemplate::LevelManager::instance;
  const AllyBase* castle = Castle(engine);
  const double after = upgrades ? upgrades->money : 0;
  const double earned = upgrades ? upgrades->EarnedCoin : 0;
  const int required = level && level->levelData ? level->levelData->requiredEnemyAmount : 0;
  // Coins spent during play are worked out, not recorded: 100 before, 50 earned and 120 left give
  // 30. The endl flushes each row, so finished levels survive a run that is cut short.
  _out << fmt::format("{},{},{},{},{},{:.1f},{},{},{},{},{:.0f},{:.0f},{:.0f},{},{},{:.0f},{},{},{},{},{},{},{},{},{},{},{},{},{}",
                      _policy, _seed, o.level, o.attempt, EndName(o.end), o.seconds, level ? level->KilledEnemyAmount() : 0,
                      required, castle ? std::max(0.0f, castle->health) : 0, castle ? castle->fullHealth : 0, _coinsBefore, earned,
                      after, o.shopSpent, o.shopBought, _coinsBefore + earned - after,
                      upgrades ? upgrades->guardsLevel : 0, upgrades ? upgrades->energyRegenerationLevel : 0,
                      upgrades ? upgrades->ActiveGuardAmount() : 0, _kills[Fall], _kills[Guards], _kills[Powerups],
                      _kills[Shatter], o.tally.digs, o.tally.lines, o.tally.freezes, o.tally.shatterTaps,
                      o.tally.powerups, o.tally.balloons)
       << std::endl;
}

}  // namespace app
