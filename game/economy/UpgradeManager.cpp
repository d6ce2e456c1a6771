// UpgradeManager: coins and their label, the two upgrades, the roster and its progress bar.
//
// The progress bar shows how far the guard level has come from the start of its roster slot
// towards the next one. Slots follow fixed thresholds (SlotOfGuardLevel), while the bar's scale
// comes from the editor-set guardActivateLevels; the two agree only when entries 1 to 4 of the
// table are those thresholds, which the scene builder checks. When the level has just entered
// a slot whose guard is not yet in play, the bar is full and the take button is up; guard
// upgrades then pulse the button instead of buying until the guard is taken.
#include "game/economy/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/guards/Guard.h"
#include "game/guards/GuardEntrance.h"
#include "game/state/GameManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/panels/GamePanel.h"
#include "presentation/localization/TeskLocalization.h"
#include "services/Analytics.h"

using VellTemplate::GamePanel;
using VellTemplate::UIManager;

namespace {

// These strings name the values in the saved preferences; changing one makes existing saves read
// as their defaults.
constexpr const char* kMoneyKey = "money";
constexpr const char* kGuardsLevelKey = "guardsLevel";
constexpr const char* kEnergyLevelKey = "energyRegenerationLevel";
constexpr const char* kActiveGuardKey = "_activeGuardAmount";
constexpr float kPulseScale = 1.2f;
constexpr float kPulseDuration = 0.2f;
constexpr int kPulseLoops = 6;
constexpr float kShakeDuration = 0.2f;
constexpr glm::vec3 kShakeStrength{0, 0.4f, 0};

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* l = label.Get()) l->text = std::move(text);
}

// Levels count from 0 in the code and from 1 on screen: guardsLevel 0 shows as "LEVEL 1" where the
// word is not translated.
std::string LevelLabel(const char* word, int level) {
  return fmt::format("{0} {1}", TeskLocalization::Get(word), level + 1);
}

// The table's entry at `index`; the last entry when the table is too short, `fallback` when empty.
template <class T>
T EntryOr(const std::vector<T>& table, int index, T fallback) {
  if (table.empty()) return fallback;
  // A negative index also takes the last entry, so the cast below sees valid positions only.
  if (index < 0 || index >= static_cast<int>(table.size())) return table.back();
  return table[static_cast<std::size_t>(index)];
}

// As EntryOr, saying once per table what was wrong.
template <class T>
T CheckedEntry(const std::vector<T>& table, int index, const char* name, T fallback, bool& warned) {
  // The caller passes one of its mutable flags as `warned`; this lets the const getters, read
  // again before each shot, report a bad table once instead of flooding the log.
  const bool fits = index >= 0 && index < static_cast<int>(table.size());
  if (!fits && !warned) {
    warned = true;
    engine::Log::Warning(table.empty() ? fmt::format("UpgradeManager: {} is empty; using {}", name, fallback)
                                       : fmt::format("UpgradeManager: {} has no entry {}; using its last", name, index));
  }
  return EntryOr(table, index, fallback);
}

}  // namespace

void UpgradeManager::Awake() {
  // The first manager to wake keeps the place. OnDestroy clears it only for that same object, so
  // destroying a second manager leaves the pointer intact.
  if (!Instance) Instance = this;
}

void UpgradeManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UpgradeManager::Start() {
  // Must come first: InPlayPanel and the label writes in LoadResources all go through _uiManager.
  // Handing MoneyLabel to the panel gives both coin displays the same format.
  _uiManager = UIManager::_uiManager;
  if (GamePanel* panel = InPlayPanel()) panel->coinLabel = &MoneyLabel;
  LoadResources();
}

VellTemplate::GamePanel* UpgradeManager::InPlayPanel() const {
  UIManager* ui = _uiManager.Get();
  return ui ? ui->gamePanel.Get() : nullptr;
}

void UpgradeManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::G)) ChangeMoneyAmount(kShortcutCoins);
}

float UpgradeManager::GuardShootingInterval() const {
  return CheckedEntry(guardShootingIntervals, guardsLevel, "guardShootingIntervals", kFallbackShootingInterval,
                      _warnedIntervals);
}

float UpgradeManager::EnergyRegenerationSpeed() const {
  return CheckedEntry(energyRegenerationSpeeds, energyRegenerationLevel, "energyRegenerationSpeeds",
                      kFallbackRegenerationSpeed, _warnedSpeeds);
}

// Money -------------------------------------------------------------------------------------

void UpgradeManager::ChangeMoneyAmount(int amount) {
  // PayKill does the whole change for gains and spends alike; this method adds the write to disk,
  // which also carries out any preference set just before, such as BuyLevel's new level.
  PayKill(amount);
  engine::Prefs::Save();
}

void UpgradeManager::PayKill(int amount) {
  // The balance stays between 0 and kMostMoney: spending 150 out of 100 leaves 0, and gains beyond
  // the cap are dropped.
  money = std::clamp(money + static_cast<float>(amount), 0.0f, kMostMoney);
  engine::Prefs::SetFloat(kMoneyKey, money);
  // Stops an earlier count before either branch starts its own, otherwise the old tween would go
  // on writing _fakeMoney and the label.
  _moneyChangeTween.Kill();
  GamePanel* panel = InPlayPanel();
  if (amount > 0 && panel && panel->GetSceneObject().ActiveInHierarchy()) {
    // Coins earned in play: the in-play panel counts them up from what the label shows and
    // pulses the coin panel.
    panel->inGameCurrency = static_cast<int>(_fakeMoney);
    // Set after the panel has taken its starting value from the old _fakeMoney. With 100 shown and
    // 50 earned, the panel counts from 100 to 150 while _fakeMoney is 150 at once, so a later
    // spend counts down from the true balance.
    _fakeMoney = money;
    panel->CountCoinsTo(static_cast<int>(money));
    return;
  }
  if (panel) panel->tween.Kill();  // a spend takes over from a count still running
  // Used for spends and for gains while the in-play panel is hidden. The tween moves _fakeMoney,
  // not money, so price checks see the new balance at once while the label is still counting.
  _moneyChangeTween = engine::Tweens::Float(
                          *this, [this] { return _fakeMoney; }, [this](float v) { _fakeMoney = v; }, money,
                          kMoneyCountDuration)
                          .OnUpdate([this] { SetMoneyText(_fakeMoney); });
}

std::string UpgradeManager::MoneyLabel(float amount) {
  struct Unit {
    double size;
    const char* suffix;
  };
  // Largest unit first, as the loop stops at the first one the amount reaches. A full balance of
  // 16777216 gives 167 tenths and shows as 16.7M; 999999 fits no unit and is printed in full.
  constexpr Unit kUnits[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}};
  for (const Unit& unit : kUnits) {
    if (amount < unit.size) continue;
    // One decimal, cut rather than rounded up: 1.99M shows as 1.9M, never as the 2M not yet held
    // (the nudge, below a float's precision, keeps 2.5e12f, stored a hair under, at 2.5T).
    const double tenths = std::floor(static_cast<double>(amount) / unit.size * 10 * (1 + 1e-7));
    return fmt::format("{}{}", tenths / 10, unit.suffix);
  }
  return fmt::format("{:.0f}", std::max(amount, 0.0f));
}

void UpgradeManager::SetMoneyText(float shown) const {
  if (UIManager* ui = _uiManager.Get()) SetText(ui->moneyText, MoneyLabel(shown));
}

float UpgradeManager::ReadSavedMoney() const {
  const float saved = engine::Prefs::GetFloat(kMoneyKey, 0);
  // The finite test leads so that a saved infinity falls through to 0 instead of being cut to
  // kMostMoney.
  if (std::isfinite(saved) && saved > kMostMoney) {
    engine::Log::Warning(
        "UpgradeManager: the saved \"{}\" {} is more coins than the game counts; it reads "
        "as {}",
        kMoneyKey, saved, kMostMoney);
    return kMostMoney;
  }
  if (std::isfinite(saved)) return saved;
  // A damaged store must not leave the player with coins that can never be counted or spent.
  engine::Log::Warning("UpgradeManager: the saved \"{}\" is {}, not a number of coins; it reads as 0", kMoneyKey,
                       saved);
  return 0;
}

// Loading -----------------------------------------------------------------------------------

void UpgradeManager::LoadResources() {
  // The order matters: the tracks need the loaded levels, and the progress bar comes last because
  // it compares the guard level with the guards ArrangeGuardsAtStart has switched on. _fakeMoney
  // starts equal to money so that the first change counts from the real balance, and the bar's
  // duration of 0 asks for no animation.
  money = ReadSavedMoney();
  _fakeMoney = money;
  SetMoneyText(money);
  guardsLevel = ReadSavedLevel(kGuardsLevelKey, guardsUpgradeCosts);
  energyRegenerationLevel = ReadSavedLevel(kEnergyLevelKey, energyRegenerationUpgradeCosts);
  _activeGuardAmount = ReadSavedActiveGuardAmount();
  LoadTrack(GuardTrack());
  LoadTrack(EnergyTrack());
  ArrangeGuardsAtStart();
  ArrangeNewGuardProgressBar(0);
}

int UpgradeManager::ReadSavedLevel(const char* key, const std::vector<int>& costs) const {
  const int saved = engine::Prefs::GetInt(key, 0);
  // Five costs allow levels 0 to 4, so a saved 7 reads as 4. An empty table would give -1; raising
  // it to 0 keeps the clamp's bounds in order.
  const int last = std::max(static_cast<int>(costs.size()) - 1, 0);
  if (saved >= 0 && saved <= last) return saved;
  const int kept = std::clamp(saved, 0, last);
  engine::Log::Warning("UpgradeManager: the saved \"{}\" {} is outside 0 to {}; it reads as {}", key, saved, last,
                       kept);
  return kept;
}

int UpgradeManager::ReadSavedActiveGuardAmount() const {
  // A new player starts with one guard. The upper bound is at least 1 even for an empty roster, so
  // the clamp below stays valid.
  const int saved = engine::Prefs::GetInt(kActiveGuardKey, 1);
  const int most = std::max(static_cast<int>(guards.size()), 1);
  if (saved >= 1 && saved <= most) return saved;
  const int kept = std::clamp(saved, 1, most);
  engine::Log::Warning("UpgradeManager: the saved \"{}\" {} is outside 1 to {}; it reads as {}", kActiveGuardKey, saved,
                       most, kept);
  return kept;
}

void UpgradeManager::LoadTrack(Track track) {
  // At load the level label always shows a number, also at the last level.
  SetText(track.levelText, LevelLabel(track.word, track.level));
  // An empty table counts as being at the last level, so it shows "MAX" and its missing entry is
  // not read.
  SetText(track.costText, AtLastLevel(track.level, track.costs)
                              ? std::string("MAX")
                              : fmt::format("{}", track.costs[static_cast<std::size_t>(track.level)]));
}

void UpgradeManager::ArrangeGuardsAtStart() {
  // The saved amount can be 1 with an empty roster, so the roster's size limits the loop too.
  const int count = std::min(_activeGuardAmount, static_cast<int>(guards.size()));
  for (int i = 0; i < count; ++i)
    if (Guard* guard = guards[static_cast<std::size_t>(i)].Get()) guard->GetSceneObject().SetActive(true);
}

// Upgrades ----------------------------------------------------------------------------------

UpgradeManager::Track UpgradeManager::GuardTrack() {
  // Track holds references, so BuyLevel raises guardsLevel itself although it takes the Track by
  // value. Build one for each call rather than keeping it.
  return {guardsLevel, guardsUpgradeCosts, kGuardsLevelKey, "LEVEL", guardsLevelText, guardUpgradeCostText};
}

UpgradeManager::Track UpgradeManager::EnergyTrack() {
  return {energyRegenerationLevel,           energyRegenerationUpgradeCosts, kEnergyLevelKey, "SPEED",
          energryRegenerationLevelText, energyRegenerationUpgradeCostText};
}

bool UpgradeManager::AtLastLevel(int level, const std::vector<int>& costs) {
  // The entry at a level is the price of leaving it. With costs 100, 200 and 300, 100 buys level
  // 1, 200 buys level 2, and level 2 is the last.
  return level >= static_cast<int>(costs.size()) - 1;
}

bool UpgradeManager::BuyLevel(Track track) {
  if (AtLastLevel(track.level, track.costs)) return false;
  const int price = track.costs[static_cast<std::size_t>(track.level)];
  // A balance equal to the price is enough. A refusal passes the price to the popup and changes
  // neither level nor coins.
  if (money < static_cast<float>(price)) {
    if (UIManager* ui = _uiManager.Get()) ui->ActivateUpgradePopup(static_cast<float>(price));
    return false;
  }
  // The level is raised and stored before the payment because ChangeMoneyAmount saves the
  // preferences. Paying first would put the spent coins on disk without the level they bought.
  track.level += 1;
  engine::Prefs::SetInt(track.key, track.level);
  // "MAX" right after the last purchase; the cost label shows the table's entry until the next load.
  SetText(track.levelText, AtLastLevel(track.level, track.costs) ? std::string("MAX") : LevelLabel(track.word, track.level));
  SetText(track.costText, fmt::format("{}", track.costs[static_cast<std::size_t>(track.level)]));
  ChangeMoneyAmount(-price);
  if (VibrationOn()) engine::Haptics::Play(engine::HapticKind::MediumImpact);
  return true;
}

void UpgradeManager::OnClick_UpgradeSoldiers() {
  if (AtLastLevel(guardsLevel, guardsUpgradeCosts)) return;
  // Buying on while a guard waits would move the level past the slot's start, where
  // ArrangeNewGuardProgressBar no longer finds a progress of exactly 0 and would not offer the
  // guard.
  if (TakeButtonShowing()) {
    PulseTakeButton();
    return;
  }
  if (!BuyLevel(GuardTrack())) return;
  // Runs after the purchase because the slot and the fill are worked out from the raised
  // guardsLevel.
  ArrangeNewGuardProgressBar(kBarFillDuration);
  ShakeActiveGuards();
  Analytics::LogEvent("SoldierUpgrade", "Level", Level());
}

void UpgradeManager::OnClick_UpgradeEnergyRegeneration() {
  if (!BuyLevel(EnergyTrack())) return;
  Analytics::LogEvent("EnergyUpgrade", "Level", Level());
}

bool UpgradeManager::TakeButtonShowing() const {
  const UIManager* ui = _uiManager.Get();
  return ui && ui->takeSoldierButtonActive && ui->takeSoldierButtonActive->GetSceneObject().ActiveSelf();
}

void UpgradeManager::PulseTakeButton() const {
  if (engine::Accessibility::ReducedMotion()) return;  // the take button stands out on its own
  // Dereferences without checks, so call it only after TakeButtonShowing has returned true.
  engine::Transform& button = _uiManager->takeSoldierButtonActive->GetTransform();
  // Finishing a pulse still running brings the button to its end size first, so quick clicks do
  // not start from a size in mid-pulse.
  engine::Tweens::Complete(button);
  engine::Tweens::Scale(button, glm::vec3(kPulseScale), kPulseDuration)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(kPulseLoops, engine::LoopType::Yoyo);
}

void UpgradeManager::ShakeActiveGuards() const {
  if (engine::Accessibility::ReducedMotion()) return;
  for (const engine::Ref<Guard>& ref : guards) {
    Guard* guard = ref.Get();
    // Guards enter play in roster order, so the first inactive one ends the loop rather than being
    // skipped.
    if (!guard || !guard->GetSceneObject().ActiveSelf()) return;
    engine::Tweens::Complete(guard->GetTransform());
    engine::Tweens::ShakeScale(guard->GetTransform(), kShakeDuration, kShakeStrength, 1, 0, true);
  }
}

// Roster ------------------------------------------------------------------------------------

int UpgradeManager::SlotOfGuardLevel(int level) {
  // Takes the level counted from 0: slot 1 begins at guardsLevel 1, which the label shows as 2.
  // Levels 6 to 12 give slot 2, and from 25 on the slot stays 4.
  if (level <= 0) return 0;
  if (level <= 5) return 1;
  if (level <= 12) return 2;
  if (level <= 24) return 3;
  return 4;
}

int UpgradeManager::GetLastActiveGuardIndex() const {
  for (int i = static_cast<int>(guards.size()) - 1; i >= 0; --i) {
    const Guard* guard = guards[static_cast<std::size_t>(i)].Get();
    if (guard && guard->GetSceneObject().ActiveSelf()) return i;
  }
  return -1;
}

float UpgradeManager::SlotProgress(int slot) const {
  const auto next = static_cast<std::size_t>(slot) + 1;
  if (slot < 0 || next >= guardActivateLevels.size()) {
    engine::Log::Warning("UpgradeManager: guardActivateLevels has no entries {} and {}; the bar stays empty", slot,
                         next);
    return 0;
  }
  // With entries 6 and 13 for slot 2, level 9 gives (9 - 6) / (13 - 6) * 100, about 43 percent. A
  // level right at the start gives exactly 0, which ArrangeNewGuardProgressBar tests for.
  const float from = static_cast<float>(guardActivateLevels[next - 1]);
  const float to = static_cast<float>(guardActivateLevels[next]);
  if (to <= from) {
    engine::Log::Warning("UpgradeManager: guardActivateLevels {} and {} do not rise; the bar stays empty", slot, next);
    return 0;
  }
  return (static_cast<float>(guardsLevel) - from) / (to - from) * 100;
}

void UpgradeManager::ArrangeNewGuardProgressBar(float tweenDur) {
  const int slot = GetCurrentActiveGuardIndex();
  const int rosterSize = static_cast<int>(guards.size());
  float percent = 100;
  // A complete roster has nothing left to offer: no button, full bar. The next case is a level
  // already in the last guard's slot with that guard still to be taken.
  if (_activeGuardAmount >= rosterSize) {
    ShowTakeButtons(false, false);
  } else if (slot >= rosterSize - 1) {
    ShowTakeButtons(false, true);
  } else {
    percent = SlotProgress(slot);
    // Say five guards exist, two are in play and the level reaches 6: the slot is 2, the progress
    // 0 and the last active index 1, so the button appears with a full bar. Once guard 2 is in
    // play the indexes match and the bar starts empty.
    if (percent == 0 && GetLastActiveGuardIndex() != slot) {
      ShowTakeButtons(false, true);
      percent = 100;
    }
  }
  UIManager* ui = _uiManager.Get();
  // Removes the earlier fill tween, so that two tweens do not write fillAmount in turn.
  if (ui && ui->newSoldierProgressBar) engine::Tweens::Kill(*ui->newSoldierProgressBar);
  TweenBarTo(percent / 100, tweenDur);
}

void UpgradeManager::ShowTakeButtons(bool passive, bool active) const {
  UIManager* ui = _uiManager.Get();
  if (!ui) return;
  engine::SetActive(ui->takeSoldierButtonPassive, passive);
  engine::SetActive(ui->takeSoldierButtonActive, active);
}

void UpgradeManager::TweenBarTo(float fill, float duration) const {
  UIManager* ui = _uiManager.Get();
  if (!ui || !ui->newSoldierProgressBar) return;
  engine::ui::Image& bar = *ui->newSoldierProgressBar;
  // Copied into the closure below, which runs long after this method has returned. The tween is
  // started on the bar, which is how Kill and Complete on the bar find it.
  engine::Ref<engine::ui::Text> label = ui->newSoldierProgressText;
  engine::Tweens::Float(
      bar, [&bar] { return bar.fillAmount; }, [&bar](float v) { bar.fillAmount = v; }, fill, duration)
      .SetEase(engine::Ease::OutQuad)
      .OnUpdate([&bar, label] { SetText(label, fmt::format("{:.0f}%", bar.fillAmount * 100)); });
}

void UpgradeManager::OnClick_TakeNewGuard() {
  if (_activeGuardAmount >= static_cast<int>(guards.size())) {
    engine::Log::Warning("UpgradeManager.OnClick_TakeNewGuard: every guard of the roster is in play already");
    return;
  }
  // Raised before ArrangeGuards, which brings in the guard at _activeGuardAmount - 1: going from 3
  // to 4 activates index 3.
  _activeGuardAmount += 1;
  ArrangeGuards();
  engine::Prefs::SetInt(kActiveGuardKey, _activeGuardAmount);
  // Taking a guard costs no coins, so no ChangeMoneyAmount call follows to save the new amount.
  engine::Prefs::Save();
  ShowTakeButtons(true, false);
  UIManager* ui = _uiManager.Get();
  // Ends a fill still running at its target, so the drain below starts from the full bar and has
  // no rival tween.
  if (ui && ui->newSoldierProgressBar) engine::Tweens::Complete(*ui->newSoldierProgressBar);
  // The last guard leaves the bar full and hides both buttons, the same picture
  // ArrangeNewGuardProgressBar gives for a complete roster at the next load.
  if (_activeGuardAmount == static_cast<int>(guards.size())) {
    ShowTakeButtons(false, false);
    return;
  }
  TweenBarTo(0, kBarFillDuration);
}

void UpgradeManager::ArrangeGuards() {
  const int index = _activeGuardAmount - 1;
  Guard* guard = index >= 0 && index < static_cast<int>(guards.size()) ? guards[static_cast<std::size_t>(index)].Get() : nullptr;
  if (!guard) {
    engine::Log::Warning("UpgradeManager.ArrangeGuards: the roster has no guard {}", index);
    return;
  }
  guard->GetSceneObject().SetActive(true);
  // Shrunk to nothing before the tween starts, so the guard grows from 0 to full size while
  // GuardEntrance walks it to its post. Guards restored at load skip both and just appear.
  guard->GetTransform().SetLocalScale(glm::vec3(0));
  engine::Tweens::Scale(guard->GetTransform(), glm::vec3(1), kGuardGrowDuration).SetEase(engine::Ease::OutBack);
  GuardEntrance::WalkToPost(*guard, guardEntrance, guardWalkDuration);
}

// Helpers -----------------------------------------------------------------------------------

bool UpgradeManager::VibrationOn() const {
  const UIManager* ui = _uiManager.Get();
  return ui && ui->isVibrationOn;
}

int UpgradeManager::Level() {
  return VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 0;
}

void UpgradeManager::Inspect(engine::Inspector& in) const {
  // The two derived values use EntryOr instead of the getters, so inspecting neither logs a
  // warning nor uses up the single one kept for play.
  GM_INSPECT(in, money, guardsLevel, guardsUpgradeCosts, guardShootingIntervals, guardUpgradeCostText, guardsLevelText,
             guards, guardActivateLevels, energyRegenerationLevel, energyRegenerationUpgradeCosts,
             energyRegenerationSpeeds, energyRegenerationUpgradeCostText, energryRegenerationLevelText, EarnedCoin,
             _activeGuardAmount, _fakeMoney, _moneyChangeTween, _uiManager)
      .Field("GuardShootingInterval", EntryOr(guardShootingIntervals, guardsLevel, kFallbackShootingInterval))
      .Field("EnergyRegenerationSpeed",
             EntryOr(energyRegenerationSpeeds, energyRegenerationLevel, kFallbackRegenerationSpeed));
}

bool UpgradeManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // Lets these methods be called by name. The coin limits of a billion either way fit an int;
  // names not matched here go on to Component::Invoke.
  return engine::Methods(*this, method, args)
             .On(GM_METHOD(ChangeMoneyAmount), {.min = -1e9, .max = 1e9})
             GM_METHODS(OnClick_UpgradeSoldiers, OnClick_UpgradeEnergyRegeneration, OnClick_TakeNewGuard, LoadResources,
                        ArrangeGuardsAtStart, ArrangeGuards)
             .On(GM_METHOD(ArrangeNewGuardProgressBar), {.min = 0, .max = 60})
         || Component::Invoke(method, args);
}
