#pragma once
// BotPlay: a bot in a level, looking at the screen a few times a second and touching it a
// reaction time later. What it sees: where the enemies stand, the marked dig spots, the energy
// label, the coin label, whether the lesson or the crowd alert shows. What each policy does:
//   every policy   digs the spot the first level's lesson asks for (the lesson waits for it)
//   digger, full   digs the spot that most enemies are about to cross, while energy allows
//   full           freezes a crowd and taps the frozen enemies to shatter them, draws a sandbag
//                  or razor-wire line in front of a crowd, drops the free balloon's bomb, and
//                  buys a power-up when the power-up buttons pulse for a crowd, with the coins
//                  it holds over the price of the next upgrade it wants
// Enemies are told apart by their looks, and each kind's immunities are what its unlock screen
// showed the player: a bot digs for the kinds that fall, freezes those that freeze, and draws
// the line that holds most of the crowd in front of it.
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "automation/BotFinger.h"
#include "automation/BotPolicy.h"
#include "automation/BotScreen.h"

namespace automation {

// What a bot did in one level.
struct BotTally {
  int digs = 0;      // taps on dig spots
  int lines = 0;     // sandbag and razor-wire lines drawn
  int freezes = 0;
  int shatterTaps = 0;
  int powerups = 0;  // bought with coins
  int powerupCoins = 0;
  int balloons = 0;
};

class BotPlay {
 public:
  // `reserve`: coins kept for the next upgrade, not spent on power-ups.
  BotPlay(BotPolicy policy, BotScreen& screen, BotFinger& finger, int level, double reserve);

  // Called every frame; looks and acts only when the finger is free and it is time to look.
  void Think(double now);
  const BotTally& Tally() const { return _tally; }

 private:
  struct Look {
    std::vector<BotScreen::SeenEnemy> enemies;
    double energy = 0;
    double coins = 0;
  };

  bool Lesson(double now);
  bool Shatter(const Look& look, double now);
  bool Freeze(const Look& look, double now);
  bool PowerUp(const Look& look, double now);
  bool Balloon(const Look& look, double now);
  bool Line(const Look& look, double now);
  bool Dig(const Look& look, double now);

  // Taps the button when it shows; the obstacle buttons stay selected until another is tapped.
  bool TapButton(const std::string& name, double at);
  bool Select(const std::string& obstacleButton, double at);
  void TapGround(glm::vec2 ground, double at);
  // How many enemies that the test lets through stand within [near, far] of the castle.
  template <class Test>
  static int Between(const Look& look, float near, float far, Test test);

  BotPolicy _policy;
  BotScreen& _screen;
  BotFinger& _finger;
  int _level;
  double _reserve;
  double _nextLook = 0;
  std::string _selected;  // the obstacle button last tapped
  double _freezeAt = -100, _lineAt = -100, _powerupAt = -100;
  bool _balloonUsed = false;
  std::map<int, double> _dugAt;  // dig spot -> when it was last tapped
  std::vector<glm::vec2> _spots;
  BotTally _tally;
};

}  // namespace automation
