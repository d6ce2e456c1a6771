#pragma once
// LevelStats: what one level's play came to: the kills of each cause (the guards, ditches,
// freeze shatters, each power-up), the coins earned, the seconds played (game time from the
// start to the winning kill or the fall of the castle, so the game speed does not count) and
// the energy spent. The clock and the energy stop at the winning kill; the kills count on until
// the end screen comes (the giant's fall takes its crowd along a moment after it). Then it
// keeps each figure's best for the level (LevelBests), saves them and shows the lot on the end
// screen's StatsBoard.
//
//   if (LevelStats* stats = LevelStats::instance) stats->CountKill(KillCause::Ditch);
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/KillCause.h"
#include "presentation/panels/StatsBoard.h"

namespace VellTemplate {

class LevelStats : public engine::Component {
 public:
  static inline LevelStats* instance = nullptr;

  engine::Ref<StatsBoard> board;  // the end screen's; set by the builder

  void CountKill(KillCause cause);
  void SpendEnergy(float amount);
  void OnGameStart();
  // The winning kill: the time and the energy stand still from here.
  void StopClock();
  // The end screen: freezes the figures, keeps the bests, saves them and fills the board.
  void Finish(bool won);

  int Kills(KillCause cause) const { return _kills[static_cast<std::size_t>(cause)]; }
  int CoinsEarned() const { return _coins; }
  int SecondsPlayed() const;
  int EnergySpent() const;
  bool IsFinished() const { return _finished; }
  // The board's lines: every cause that is part of this level (the guards, ditches and shatters
  // always; a power-up once it killed here or has a best), then coins, time and energy.
  const std::vector<StatLine>& Lines() const { return _lines; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void Keep(std::string_view stat, int value, bool moreIsBetter, bool counts, bool always, StatLine::Unit unit);

  std::array<int, kKillCauseCount> _kills{};
  int _coins = 0;
  double _energySpent = 0;
  double _startTime = 0;
  double _endTime = 0;
  bool _started = false;
  bool _clockStopped = false;
  bool _finished = false;
  std::vector<StatLine> _lines;
};

}  // namespace VellTemplate
