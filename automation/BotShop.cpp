/*
 * Spends coins by repeated calls to Think, each of which makes at most one tap. A look closes an
 * open upgrade popup first, then takes a soldier, and only then compares prices with coins. The
 * money label has to read the same twice in a row before its value is used.
 */
#include "automation/BotShop.h"

namespace automation {
namespace {
constexpr double kLookEvery = 0.4;  // the coin label counts for 0.3 s after a purchase
}

std::optional<double> BotShop::Price(const char* priceLabel, const char* levelLabel) {
  if (_screen.Text(levelLabel) == "MAX") return std::nullopt;
  return _screen.Number(priceLabel);
}

bool BotShop::Tap(const char* button, double now) {
  const auto at = _screen.Button(button);
  if (!at) return false;
  _finger.Tap(_finger.AimButton(*at), _finger.ReactFrom(now));
  return true;
}

bool BotShop::Think(double now) {
  if (_finger.Busy() || now < _nextLook) return true;
  _nextLook = now + kLookEvery;
  // While the popup shows, Think stays true even when the exit button cannot be tapped yet, so the
  // shop is not taken as finished.
  if (_screen.Shown("upgradePopupPanel")) return Tap("OnClick_ExitUpgradePopup", now) || true;
  if (Tap("takeSoldierButtonActive", now)) return true;
  // Still counting from the last purchase: look again when it has settled.
  const std::string money = _screen.Text("moneyText");
  if (money != _lastMoney) {
    _lastMoney = money;
    return true;
  }
  const double coins = BotScreen::ParseNumber(money).value_or(0);
  const auto guard = Price("guardUpgradeCostText", "guardsLevelText");
  const auto energy = _policy == BotPolicy::GuardsOnly
                          ? std::nullopt
                          : Price("energyRegenerationUpgradeCostText", "energryRegenerationLevelText");
  // With guard at 100 and energy at 150 the guard is chosen, and a tie goes to it too; with guard
  // at MAX the energy price is used.
  const bool guardFirst = guard && (!energy || *guard <= *energy);
  const auto price = guardFirst ? guard : energy;
  _wanted = price.value_or(0);
  if (!price || *price > coins) return false;
  if (!Tap(guardFirst ? "OnClick_UpgradeSoldiers" : "OnClick_UpgradeEnergyRegeneration", now)) return false;
  _spent += static_cast<int>(*price);
  ++_bought;
  return true;
}

}  // namespace automation
