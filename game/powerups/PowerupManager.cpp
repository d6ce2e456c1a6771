/*
 * Sells and runs the power-ups of the battle. A press reaches one of the Activate methods, which
 * lets Buy decide and take the coins, and only then starts the unit or the rain and logs the
 * level. A routine here runs the meteor rain to its end, while the other units are started through
 * their own Activate. Apart from that, Update watches the enemy count and pulses the buttons, with
 * isScaling remembering that the alert was given.
 */
#include "game/powerups/PowerupManager.h"

#include "engine/core/RefActive.h"
#include "engine/core/Methods.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/economy/UpgradeManager.h"
#include "game/obstacles/Energy.h"
#include "game/powerups/Aircraft.h"
#include "game/powerups/LavaRock.h"
#include "game/powerups/MissileLauncher.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/VolumeFade.h"
#include "services/Analytics.h"

namespace {

constexpr float kLockPunch = 0.3f;
constexpr float kLockPunchDuration = 0.25f;
constexpr int kLockPunchVibrato = 3;
constexpr int kLockPunchLoops = 3;

}  // namespace

void PowerupManager::Awake() {
  if (!Instance) Instance = this;
}

void PowerupManager::OnDestroy() {
  // A copy that found Instance already taken in Awake must not clear it for the one that holds it.
  if (Instance == this) Instance = nullptr;
}

void PowerupManager::Start() {
  isScaling = false;
  _uiManager = VellTemplate::UIManager::_uiManager;
  if (!_levelManager) _levelManager = VellTemplate::LevelManager::instance;
}

// Without a GameManager the level counts as 1, which keeps the aircraft and the missile launcher
// locked.
int PowerupManager::Level() {
  return VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : 1;
}

// The order of the checks decides what a press does. At level 9 with 5000 coins the missile
// launcher, unlocked at 10, punches its label and costs nothing; at level 10 with exactly 500
// coins it is bought, since only less than the price is refused.
bool PowerupManager::Buy(bool isActive, int price, int unlockLevel, engine::ui::RectTransform* lockLabel) {
  const VellTemplate::UIManager* ui = _uiManager.Get();
  if (ui && ui->isVibrationOn) engine::Haptics::Play(engine::HapticKind::MediumImpact);
  if (isActive) return false;
  // The lock comes before the price: the label punches whatever the player holds.
  if (Level() < unlockLevel) {
    PunchLockLabel(lockLabel);
    return false;
  }
  UpgradeManager* economy = UpgradeManager::Instance;
  if (!economy || economy->money < static_cast<float>(price)) return false;
  economy->ChangeMoneyAmount(-price);
  return true;
}

void PowerupManager::PunchLockLabel(engine::ui::RectTransform* label) {
  if (!label || engine::Accessibility::ReducedMotion()) return;  // the label's level says it still
  engine::Transform& transform = label->GetTransform();
  // A punch still running from the last press would leave the label off its rest scale.
  engine::Tweens::Complete(transform);
  engine::Tweens::PunchScale(transform, glm::vec3(kLockPunch), kLockPunchDuration, kLockPunchVibrato, 1)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(kLockPunchLoops);
}

engine::ui::RectTransform* PowerupManager::LockLabel(bool aircraftLabel) const {
  const VellTemplate::UIManager* ui = _uiManager.Get();
  if (!ui) return nullptr;
  return aircraftLabel ? ui->aircraftLockedText.Get() : ui->missileLauncherLockedText.Get();
}

void PowerupManager::ActivateLavaRock() {
  if (!Buy(isLavaRockActive, LavaRockCost)) return;
  if (LavaRock* rock = lavaRock.Get()) rock->Activate();
  Analytics::LogEvent("LavaRock", "Level", Level());
}

void PowerupManager::ActivateAircraft() {
  if (!Buy(isAircraftActive, AircraftCost, kAircraftLevel, LockLabel(true))) return;
  if (Aircraft* plane = aircraft.Get()) plane->Activate();
  Analytics::LogEvent("Aircraft", "Level", Level());
}

void PowerupManager::ActivateMissileLauncher() {
  if (!Buy(isMissileLauncherActive, MissileLauncherCost, kMissileLauncherLevel, LockLabel(false))) return;
  isMissileLauncherActive = true;
  if (MissileLauncher* launcher = missileLauncher.Get()) launcher->Activate();
  Analytics::LogEvent("MissileLauncher", "Level", Level());
}

void PowerupManager::ActivateMeteorRain() {
  if (!Buy(isMeteorRainActive, MeteorRainCost)) return;
  StartMeteorRain();
  Analytics::LogEvent("MeteorRain", "Level", Level());
}

void PowerupManager::StartMeteorRain() {
  isMeteorRainActive = true;
  engine::SetActive(meteor, true);
  if (engine::AudioSource* sound = meteorAudioSource.Get()) {
    // A tween left from an earlier fade could go on changing the volume, so it is killed before
    // the volume is set back up.
    engine::Tweens::Kill(*sound);
    sound->SetVolume(kMeteorVolume);
    if (VellTemplate::SoundManager::SoundOn()) sound->Play();
  }
  StartRoutine(EndMeteorRain());
}

// The rain counts as active for 5 + 2 = 7 seconds, the fade included, and Buy refuses a second one
// until then. The references are tested again after each wait because their objects may be gone by
// that time.
engine::Routine PowerupManager::EndMeteorRain() {
  co_await engine::Wait(kMeteorRainLength);
  if (engine::ParticleSystem* rain = meteor.Get()) rain->Stop();
  if (engine::AudioSource* sound = meteorAudioSource.Get()) VolumeFade::ToSilence(*sound, kMeteorFadeOut);
  co_await engine::Wait(kMeteorFadeOut);
  engine::SetActive(meteor, false);
  isMeteorRainActive = false;
}

void PowerupManager::Update() {
  const VellTemplate::LevelManager* level = _levelManager.Get();
  if (!level) return;
  const auto n = static_cast<int>(level->enemyList.size());
  // Two thresholds keep a hovering count from pulsing the buttons again and again: 16 enemies
  // start the pulse, a dip to 12 and a return to 16 do nothing, and only after a fall to 10 can
  // the next 16 start it. From 11 to 15 isScaling stays as it was.
  if (n >= kCrowd) {
    if (isScaling) return;
    isScaling = true;
    ScaleButtons();
  } else if (n <= kCrowdOver) {
    isScaling = false;
  }
}

void PowerupManager::ScaleButtons() {
  if (engine::Accessibility::ReducedMotion()) return;
  for (const auto& button : {lavaButton, meteorButton, aircraftButton, missileButton}) {
    engine::ui::RectTransform* rect = button.Get();
    if (!rect) continue;
    engine::Transform& transform = rect->GetTransform();
    // The callback runs seconds later, so it holds a Ref it can test instead of the raw pointer.
    engine::Ref<engine::ui::RectTransform> pulsed(rect);
    // Yoyo counts each direction as a loop, so three pulses take 3 * 2 = 6 loops, 3.9 seconds at
    // 0.65 each, and the even count ends on the way back.
    engine::Tweens::Scale(transform, scaleValue, scaleDuration)
        .SetLoops(scaleRepeatCount * 2, engine::LoopType::Yoyo)
        .OnComplete([this, pulsed] {
          if (pulsed) ResetButtonScale(pulsed->GetTransform());
        });
  }
}

// The target is a fixed 1.0, so a button returns to normal size even if its pulse began while it
// was already scaled.
void PowerupManager::ResetButtonScale(engine::Transform& buttonTransform) {
  engine::Tweens::Scale(buttonTransform, 1.0f, scaleDuration);
}

void PowerupManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, lavaRock, lavaRockStartPoint, lavaRockLandingPoint, lavaRockEndPoint, isLavaRockActive, aircraft,
             aircraftStartPoint, aircraftEndPoint, airCraftWayPoints, isAircraftActive, missileLauncher,
             isMissileLauncherActive, isMeteorRainActive, meteor, meteorAudioSource, powerUpAcquireSoundEffect, energy,
             _uiManager, _levelManager, lavaButton, meteorButton, aircraftButton, missileButton, scaleDuration, scaleValue,
             scaleRepeatCount, isScaling);
}

bool PowerupManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(ActivateLavaRock, ActivateAircraft, ActivateMissileLauncher, ActivateMeteorRain, ScaleButtons)
         || Component::Invoke(method, args);
}
