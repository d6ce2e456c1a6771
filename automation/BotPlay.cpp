#include "automation/BotPlay.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace automation {
namespace {

constexpr double kLookEvery = 0.12;
constexpr double kDitchCost = 3, kFreezeCost = 25;
// A spot is worth digging for the enemies ahead of it, in its lane, about to reach it.
constexpr float kLaneHalfWidth = 1.6f, kLookAhead = 7;
constexpr double kRedigAfter = 2.5;  // a spot just tapped is open; look at others meanwhile
// The full player's thresholds.
// A freeze and its shatter taps cost the energy and the finger of many digs, and frozen bodies
// stand in the ditches' lanes: it is the full player's answer to a crowd at the guards.
constexpr int kFreezeCrowd = 6;
constexpr float kFreezeNear = 12, kShatterReach = 20;
constexpr double kFreezeEvery = 15, kShatterFrom = 0.4, kShatterUntil = 5.0;
constexpr float kChestHeight = 1;
constexpr int kLineCrowd = 5;
constexpr float kLineZ = 6.4f, kLineHalfLength = 6, kLineStep = 0.5f;  // between the guards and the ditches
constexpr double kLineStepSeconds = 0.07;  // a steady stroke: about 7 units a second
constexpr float kLineCrowdFrom = 2, kLineCrowdDepth = 14;  // the crowd about to reach the line
constexpr double kLineEvery = 11, kLineEnergy = 60;
constexpr double kPowerupEvery = 6, kPulseScale = 1.03;
constexpr int kBalloonCrowd = 8;
constexpr float kBalloonReach = 30;

struct PowerupButton {
  const char* name;
  int price;
  int fromLevel;
};
// Dearest first: the strongest the coins allow over what the next upgrade costs.
constexpr PowerupButton kPowerups[] = {
    {"aircraftButton", 750, 5}, {"missileButton", 500, 10}, {"lavaButton", 300, 1}, {"meteorButton", 200, 1}};

// The immunities the unlock screens show.
bool Falls(const std::string& kind) { return kind != "DARTH VADER" && kind != "GIANT"; }
bool Freezes(const std::string& kind) { return kind != "ROBOT"; }
bool SandbagHolds(const std::string& kind) { return kind != "SOLDIER" && kind != "DARTH VADER" && kind != "GIANT"; }
bool RazorWireHolds(const std::string& kind) { return kind != "ZOMBIE" && kind != "DARTH VADER" && kind != "GIANT"; }
bool Anyone(const std::string&) { return true; }

}  // namespace

BotPlay::BotPlay(BotPolicy policy, BotScreen& screen, BotFinger& finger, int level, double reserve)
    : _policy(policy), _screen(screen), _finger(finger), _level(level), _reserve(reserve) {}

void BotPlay::Think(double now) {
  if (_finger.Busy() || now < _nextLook) return;
  _nextLook = now + kLookEvery;
  if (_spots.empty()) _spots = _screen.DigSpots();
  if (Lesson(now) || _policy == BotPolicy::GuardsOnly) return;
  Look look;
  look.enemies = _screen.Enemies();
  look.energy = _screen.Number("energyText").value_or(0);
  look.coins = _screen.Number("moneyText").value_or(0);
  if (_policy == BotPolicy::Full &&
      (Shatter(look, now) || Freeze(look, now) || PowerUp(look, now) || Balloon(look, now) || Line(look, now)))
    return;
  Dig(look, now);
}

bool BotPlay::Lesson(double now) {
  if (!_screen.Shown("ditchTutorialText") || _spots.empty()) return false;
  // The lesson has selected the ditch and waits, the game paused, for a press on a marked spot.
  _selected = "OnClick_ActivateDitch";
  TapGround(_spots[_spots.size() / 2], _finger.ReactFrom(now));
  ++_tally.digs;
  return true;
}

bool BotPlay::Shatter(const Look& look, double now) {
  const double since = now - _freezeAt;
  if (since < kShatterFrom || since > kShatterUntil) return false;
  // The frozen enemy nearest the castle.
  const BotScreen::SeenEnemy* nearest = nullptr;
  for (const BotScreen::SeenEnemy& e : look.enemies)
    if (Freezes(e.kind) && e.at.y < kShatterReach && (!nearest || e.at.y < nearest->at.y)) nearest = &e;
  if (!nearest) return false;
  // On the chest, where the ice shows, as the freeze lesson's hand points.
  const double at = _finger.ReactFrom(now);
  if (!Select("OnClick_ActivateFreeze", at)) return false;
  if (const auto screen = _screen.OnScreen(_finger.Aim(nearest->at), kChestHeight)) _finger.Tap(*screen, at);
  ++_tally.shatterTaps;
  return true;
}

bool BotPlay::Freeze(const Look& look, double now) {
  if (now - _freezeAt < kFreezeEvery || look.energy < kFreezeCost) return false;
  if (Between(look, 0, kFreezeNear, Freezes) < kFreezeCrowd) return false;
  if (!TapButton("OnClick_ActivateFreeze", _finger.ReactFrom(now))) return false;
  _selected = "OnClick_ActivateFreeze";
  _freezeAt = now;
  ++_tally.freezes;
  return true;
}

bool BotPlay::PowerUp(const Look& look, double now) {
  if (now - _powerupAt < kPowerupEvery || _screen.Scale("lavaButton") < kPulseScale) return false;
  for (const PowerupButton& p : kPowerups) {
    if (_level < p.fromLevel || look.coins < p.price + _reserve) continue;
    if (!TapButton(p.name, _finger.ReactFrom(now))) continue;
    _powerupAt = now;
    ++_tally.powerups;
    _tally.powerupCoins += p.price;
    return true;
  }
  return false;
}

bool BotPlay::Balloon(const Look& look, double now) {
  if (_balloonUsed || Between(look, 0, kBalloonReach, Anyone) < kBalloonCrowd) return false;
  if (!TapButton("OnClick_ActivateBalloonBomber", _finger.ReactFrom(now))) return false;
  _balloonUsed = true;
  ++_tally.balloons;
  return true;
}

bool BotPlay::Line(const Look& look, double now) {
  if (now - _lineAt < kLineEvery || look.energy < kLineEnergy) return false;
  const int sandbag = Between(look, kLineZ + kLineCrowdFrom, kLineZ + kLineCrowdDepth, SandbagHolds);
  const int razorWire = Between(look, kLineZ + kLineCrowdFrom, kLineZ + kLineCrowdDepth, RazorWireHolds);
  if (std::max(sandbag, razorWire) < kLineCrowd) return false;
  const std::string button = razorWire > sandbag ? "OnClick_ActivateRazorWire" : "OnClick_ActivateSandBag";
  double at = _finger.ReactFrom(now);
  if (!Select(button, at)) return false;
  _lineAt = now;
  ++_tally.lines;
  // A steady stroke across the enemies' path, in front of the guards' reach.
  const glm::vec2 start = _finger.Aim({-kLineHalfLength, kLineZ});
  const glm::vec2 end = _finger.Aim({kLineHalfLength, kLineZ});
  const int steps = static_cast<int>(glm::length(end - start) / kLineStep);
  at += _finger.Skill().fastestReaction;
  for (int i = 0; i <= steps; ++i) {
    const auto screen = _screen.OnScreen(glm::mix(start, end, static_cast<float>(i) / std::max(steps, 1)));
    if (!screen) continue;
    _finger.Add(i == 0 ? BotFinger::Kind::Press : BotFinger::Kind::Move, *screen, at);
    at += kLineStepSeconds;
  }
  if (const auto last = _screen.OnScreen(end)) _finger.Add(BotFinger::Kind::Lift, *last, at);
  return true;
}

bool BotPlay::Dig(const Look& look, double now) {
  const bool free = _level == 1;  // the first level's ditches cost nothing
  if (!free && look.energy < kDitchCost) return false;
  int best = -1;
  float bestScore = 0;
  for (std::size_t i = 0; i < _spots.size(); ++i) {
    const auto dug = _dugAt.find(static_cast<int>(i));
    if (dug != _dugAt.end() && now - dug->second < kRedigAfter) continue;
    const glm::vec2 spot = _spots[i];
    float score = 0;
    for (const BotScreen::SeenEnemy& e : look.enemies)
      if (Falls(e.kind) && e.at.y > spot.y && e.at.y < spot.y + kLookAhead && std::abs(e.at.x - spot.x) < kLaneHalfWidth)
        score += 1;
    // Nearer the castle the lanes converge: a spot there catches more.
    score -= spot.y * 0.01f;
    if (score > bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  if (best < 0) return false;
  const double at = _finger.ReactFrom(now);
  if (!Select("OnClick_ActivateDitch", at)) return false;
  TapGround(_spots[static_cast<std::size_t>(best)], at);
  _dugAt[best] = now;
  ++_tally.digs;
  return true;
}

bool BotPlay::TapButton(const std::string& name, double at) {
  const auto button = _screen.Button(name);
  if (!button) return false;
  _finger.Tap(_finger.AimButton(*button), at);
  return true;
}

bool BotPlay::Select(const std::string& obstacleButton, double at) {
  if (_selected == obstacleButton) return true;
  if (!TapButton(obstacleButton, at)) return false;
  _selected = obstacleButton;
  return true;
}

void BotPlay::TapGround(glm::vec2 ground, double at) {
  if (const auto screen = _screen.OnScreen(_finger.Aim(ground))) _finger.Tap(*screen, at);
}

template <class Test>
int BotPlay::Between(const Look& look, float near, float far, Test test) {
  return static_cast<int>(std::count_if(look.enemies.begin(), look.enemies.end(), [&](const BotScreen::SeenEnemy& e) {
    return e.at.y >= near && e.at.y <= far && test(e.kind);
  }));
}

}  // namespace automation
