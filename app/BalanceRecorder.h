#pragma once
// BalanceRecorder: what the balance report needs beyond what a bot sees: each level's coins,
// upgrade levels, the castle's health left and the kills by cause, measured in the game and
// written as one CSV line a level. It watches; the bot never reads it.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "automation/BotCampaign.h"
#include "engine/core/Ref.h"

class Enemy;

namespace app {

class BalanceRecorder : public automation::BotWatcher {
 public:
  BalanceRecorder(std::ostream& out, std::string policy, std::uint32_t seed);

  static std::string Header();
  void LevelStarted(engine::Engine& engine) override;
  void Frame(engine::Engine& engine) override;
  void LevelEnded(engine::Engine& engine, const automation::BotLevelOutcome& outcome) override;

 private:
  enum Cause { Fall, Guards, Powerups, Shatter, kCauses };
  struct Seen {
    engine::Ref<Enemy> enemy;
    bool frozen = false;
  };
  Cause CauseOf(const Enemy& enemy, bool wasFrozen) const;

  std::ostream& _out;
  std::string _policy;
  std::uint32_t _seed;
  double _coinsBefore = 0;
  std::vector<Seen> _living;
  int _kills[kCauses] = {};
};

}  // namespace app
