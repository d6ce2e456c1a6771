#include "game/state/LevelManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/RefActive.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UpgradeManager.h"
#include "game/enemies/AllyBase.h"
#include "game/state/GameManager.h"
#include "game/state/LevelStars.h"
#include "game/state/LevelStats.h"
#include "presentation/hud/UIManager.h"
#include "presentation/localization/TeskLocalization.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"

namespace VellTemplate {
namespace {

constexpr float kMinSpeed = 4;
constexpr float kMaxSpeed = 5;
constexpr float kSuccessDelay = 2;
constexpr float kNoThanksDelay = 1.5f;
constexpr float kPopInDuration = 0.5f;

// The new-enemy screen shown after winning one of these levels.
struct UnlockedEnemy {
  int level;
  const char* nameKey;
  std::initializer_list<int> hiddenCards;
  int showcaseChild;
};
constexpr std::array<UnlockedEnemy, 4> kUnlockedEnemies{{
    {3, "ZOMBIE", {2}, 0},
    {6, "SOLDIER", {1}, 1},
    {12, "ROBOT", {0}, 2},
    {18, "DARTH VADER", {1, 2, 3}, 3},
}};

void PopIn(engine::Transform& transform) {
  transform.SetLocalScale(glm::vec3(0));
  engine::Tweens::Scale(transform, 1.0f, kPopInDuration).SetEase(engine::Ease::OutBack);
}

AdsManager* Ads() {
  if (!AdsManager::Instance) engine::Log::Warning("LevelManager: there is no AdsManager in this scene");
  return AdsManager::Instance;
}

}  // namespace

float LevelManager::EnemySpeedFor(int level, bool creative, float creativeSpeed) {
  const float speed = creative ? creativeSpeed : 4.0f + 0.05f * static_cast<float>(level);
  if (std::isnan(speed)) return kMinSpeed;
  return std::clamp(speed, kMinSpeed, kMaxSpeed);
}

int LevelManager::Level() {
  if (GameManager::instance) return GameManager::instance->level;
  engine::Log::Warning("LevelManager: there is no GameManager; playing level 1");
  return 1;
}

void LevelManager::Awake() {
  if (!instance) instance = this;
}

void LevelManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LevelManager::Start() { StartRoutine(StartSequence()); }

engine::Routine LevelManager::StartSequence() {
  engine::Time::SetTargetFrameRate(60);
  if (AdsManager* ads = Ads(); ads && !ads->IsRewardedReady()) ads->LoadRewardedAd();
  ConstructLevel();
  if (GameManager* game = GameManager::instance)
    game->enemyNavmeshAgentSpeed = EnemySpeedFor(game->level, isCreativeActive, game->creativeEnemyNavmeshAgentSpeed);
  ArrangePowerUps();
  co_await engine::WaitEndOfFrame();  // LevelData has set the counts by now
  WriteProgress();
}

void LevelManager::Update() {
  if (levelData && _killedEnemyAmount >= levelData->requiredEnemyAmount) Success();
}

void LevelManager::StartGame() {
  if (_isGameStarted) return;  // a second tap while the start screen fades out
  _isGameStarted = true;
  if (!battleMusics.empty() && musicAudioSource) {
    const int pick = engine::Random::Range(0, static_cast<int>(battleMusics.size()));
    musicAudioSource->SetClip(battleMusics[static_cast<std::size_t>(pick)]);
    musicAudioSource->Play();
  }
  startEvent.Invoke();
  if (AdsManager* ads = Ads(); ads && !ads->IsInterstitialReady()) ads->LoadInterstitialAd();
}

void LevelManager::IncreaseKilledEnemyAmount() {
  ++_killedEnemyAmount;
  WriteProgress();
}

void LevelManager::WriteProgress() {
  UIManager* ui = UIManager::_uiManager;
  if (!ui || !levelData) return;
  const std::int64_t required = levelData->requiredEnemyAmount;
  const std::int64_t left = required - _killedEnemyAmount;
  if (ui->levelProgressBar)
    ui->levelProgressBar->fillAmount = required > 0 ? static_cast<float>(left) / static_cast<float>(required) : 0.0f;
  if (ui->levelProgressText) ui->levelProgressText->text = fmt::format("{0}/{1}", std::max<std::int64_t>(0, left), required);
}

void LevelManager::Success() {
  if (_isGameEnded) return;
  _isGameEnded = true;
  RateWin();
  if (LevelStats* stats = LevelStats::instance) stats->StopClock();
  engine::Prefs::Save();  // the level's coins are the player's from its last kill
  StartRoutine(DelaySuccess());
}

// The castle as it stands at the winning kill: what the last enemies' blows left of it.
void LevelManager::RateWin() {
  const AllyBase* base = levelData && levelData->allyBase ? levelData->allyBase->GetComponent<AllyBase>() : nullptr;
  if (!base) {
    engine::Log::Warning("LevelManager.Success: there is no castle to rate the win by; no stars saved");
    return;
  }
  _stars = LevelStars::Rate(base->health, base->fullHealth);
  const int level = Level();
  const int best = LevelStars::Record(level, _stars);
  engine::Log::Info(fmt::format("Level {} won: {} of 3 stars, best {}", level, _stars, best));
}

engine::Routine LevelManager::DelaySuccess() {
  co_await engine::Wait(kSuccessDelay);
  UIManager* ui = UIManager::_uiManager;
  if (ui && ui->isVibrationOn) engine::Haptics::Play(engine::HapticKind::Success);
  if (ui) ui->CountEarnedCoins(EarnedCoin());
  HideLevelHud();
  engine::SetActive(successAudioSource, true);
  endGameEvent.Invoke(true);
  ArrangeUnlockedEnemy();
  ArrangeUnlockedPowerUps();
  if (Level() % 15 == 8 && engine::Prefs::GetInt("ratedBefore", 0) == 0 && ui) ui->ActivateRateUsPopup();
  if (ui) {
    engine::SetActive(ui->successContinueButton, false);
    engine::SetActive(ui->doubleCoinAdsButton, true);
  }
  co_await engine::Wait(kNoThanksDelay);
  if ((ui = UIManager::_uiManager)) engine::SetActive(ui->doubleCoinNoThanksButton, true);
  if (GameManager::instance) GameManager::instance->LevelUp();
  LogLevelUpEvent();
}

void LevelManager::Fail() {
  if (_isGameEnded || !Enabled()) return;
  _isGameEnded = true;
  engine::Prefs::Save();  // a lost level still pays for its kills
  LogLevelEndEvent();
  UIManager* ui = UIManager::_uiManager;
  if (ui && ui->isVibrationOn) engine::Haptics::Play(engine::HapticKind::Error);
  HideLevelHud();
  engine::SetActive(failAudioSource, true);
  endGameEvent.Invoke(false);
}

void LevelManager::HideLevelHud() {
  UIManager* ui = UIManager::_uiManager;
  if (!ui) return;
  engine::SetActive(ui->settingsButton, false);
  engine::SetActive(ui->coinPanel, false);
  engine::SetActive(ui->levelText, false);
}

float LevelManager::EarnedCoin() const {
  if (UpgradeManager::Instance) return UpgradeManager::Instance->EarnedCoin;
  engine::Log::Warning("LevelManager: there is no UpgradeManager; the level earned no coins");
  return 0;
}

void LevelManager::ConstructLevel() { LogLevelStartEvent(); }

void LevelManager::ArrangePowerUps() {
  UIManager* ui = UIManager::_uiManager;
  if (!ui) return;
  const int level = Level();
  if (level >= kAircraftLevel) {
    engine::SetActive(ui->aircraftLocked, false);
    engine::SetActive(ui->aircraftUnlocked, true);
  }
  if (level >= kMissileLauncherLevel) {
    engine::SetActive(ui->missileLauncherLocked, false);
    engine::SetActive(ui->missileLauncherUnlocked, true);
  }
}

const char* LevelManager::UpcomingEnemyKey(int level, int* announcedAfter) {
  const auto found = std::find_if(kUnlockedEnemies.begin(), kUnlockedEnemies.end(),
                                  [level](const UnlockedEnemy& e) { return e.level >= level; });
  if (found == kUnlockedEnemies.end()) return nullptr;
  if (announcedAfter) *announcedAfter = found->level;
  return found->nameKey;
}

void LevelManager::ArrangeUnlockedEnemy() {
  const int level = Level();
  const auto found = std::find_if(kUnlockedEnemies.begin(), kUnlockedEnemies.end(),
                                  [level](const UnlockedEnemy& e) { return e.level == level; });
  UIManager* ui = UIManager::_uiManager;
  if (found == kUnlockedEnemies.end() || !ui) return;
  for (int card : found->hiddenCards)
    if (static_cast<std::size_t>(card) < ui->affectedObstacleCards.size()) engine::SetActive(ui->affectedObstacleCards[card], false);
  if (ui->unlockedEnemyName) ui->unlockedEnemyName->text = TeskLocalization::Get(found->nameKey);
  // The screen and its showcase open when the popups before it have closed.
  const std::size_t showcase = static_cast<std::size_t>(found->showcaseChild);
  engine::SceneObject* panelObject = ui->unlockedEnemyPanel ? &ui->unlockedEnemyPanel->GetSceneObject() : nullptr;
  ui->QueuePopup(panelObject, [panel = engine::Ref<engine::SceneObject>(panelObject), camera = unlockedEnemyCamera, showcase] {
    if (panel) {
      panel->transform.SetAsLastSibling();
      panel->SetActive(true);
      PopIn(panel->transform);
    }
    if (!camera) return;
    camera->SetActive(true);
    if (engine::Transform* child = camera->transform.Child(showcase)) child->GetSceneObject().SetActive(true);
  });
}

void LevelManager::ArrangeUnlockedPowerUps() {
  UIManager* ui = UIManager::_uiManager;
  if (!ui) return;
  const int level = Level();
  if (level == kAircraftLevel) {
    engine::SetActive(ui->unlockedAircraft, true);
  } else if (level == kMissileLauncherLevel) {
    engine::SetActive(ui->unlockedMissileLauncher, true);
  } else {
    return;
  }
  ui->QueuePopup(ui->powerUpUnlockedPanel.Get(), [ui = engine::Ref<UIManager>(ui)] {
    if (!ui) return;
    ui->GetTransform().SetAsLastSibling();
    if (!ui->powerUpUnlockedPanel) return;
    ui->powerUpUnlockedPanel->SetActive(true);
    PopIn(ui->powerUpUnlockedPanel->transform);
  });
}

void LevelManager::LogLevelStartEvent() { Analytics::LogLevelStart(Level()); }
void LevelManager::LogLevelEndEvent() { Analytics::LogLevelEnd(Level()); }
void LevelManager::LogLevelUpEvent() { Analytics::LogLevelUp(Level()); }

void LevelManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, isCreativeActive, unlockedEnemyCamera, battleMusics, musicAudioSource, successAudioSource,
             failAudioSource, enemyList, levelData, guards, _killedEnemyAmount, _isGameEnded, _stars);
}

bool LevelManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // Scripts may count several kills at once: `call LevelManager.IncreaseKilledEnemyAmount 50`.
  const auto countKills = [this](int count) {
    for (int i = 0; i < count; ++i) IncreaseKilledEnemyAmount();
  };
  return engine::Methods(*this, method, args)
             GM_METHODS(StartGame)
             .On("IncreaseKilledEnemyAmount", countKills, {.fallback = 1, .min = 1, .max = 100000})
             GM_METHODS(Fail, Success, ArrangePowerUps, ArrangeUnlockedEnemy, ArrangeUnlockedPowerUps)
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
