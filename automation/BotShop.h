#pragma once
// BotShop: a bot at the start screen between levels. It takes a new guard when the take button
// shows, then buys upgrades while the coin label covers the price label: guard upgrades only for
// the guards-only player, otherwise the cheaper of the guard and the energy upgrade.
#include "automation/BotFinger.h"
#include "automation/BotPolicy.h"
#include "automation/BotScreen.h"

namespace automation {

class BotShop {
 public:
  BotShop(BotPolicy policy, BotScreen& screen, BotFinger& finger) : _policy(policy), _screen(screen), _finger(finger) {}

  // One look at the screen when the finger is free; false once there is nothing left to buy.
  bool Think(double now);
  int Spent() const { return _spent; }
  int Bought() const { return _bought; }
  // The price of the upgrade it wanted last and could not pay for (0 when none was left).
  double Wanted() const { return _wanted; }

 private:
  // The price shown for the next upgrade of a track, or none at its last level.
  std::optional<double> Price(const char* priceLabel, const char* levelLabel);
  bool Tap(const char* button, double now);

  BotPolicy _policy;
  BotScreen& _screen;
  BotFinger& _finger;
  double _nextLook = 0;
  std::string _lastMoney;
  int _spent = 0;
  int _bought = 0;
  double _wanted = 0;
};

}  // namespace automation
