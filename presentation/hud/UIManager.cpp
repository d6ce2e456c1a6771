/*
 * Drives the HUD's panels, settings toggles and popups from level events and button presses.
 * Awake() claims the shared instance, Start() puts the main panel up and hands StartGame() and
 * EndGame() to levelFlow, and those two swap the panels and fade the music. The switches live in
 * isMusicOn, isSoundOn and isVibrationOn, which LoadResources() reads from the preference store
 * and a toggle saves once its knob lands. The rate popup goes through QueuePopup(), while the
 * settings and upgrade popups open directly. Many scene references may be unset, and the steps
 * that need them are then skipped.
 */
#include "presentation/hud/UIManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/core/Time.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "presentation/hud/CountUp.h"
#include "presentation/hud/PopupQueue.h"
#include "presentation/localization/TeskLocalization.h"
#include "presentation/sound/SoundManager.h"
#include "services/AdsManager.h"

namespace VellTemplate {

namespace {

constexpr float kToggleDuration = 0.2f;
constexpr float kPopupDuration = 0.5f;
constexpr float kRatePopupDuration = 0.6f;


// The popup's window: the first child of the popup's rectangle.
engine::Transform* Window(const UIManager::Rect& popup) {
  return popup ? popup->GetTransform().Child(0) : nullptr;
}

// Returns the tween so that a caller can go on setting it: ActivateRewardWarning() swaps the ease
// for a bounce and adds a completion step.
engine::Tween PopIn(engine::Transform& transform, float duration, bool unscaled = false) {
  transform.SetLocalScale(glm::vec3(0));
  return engine::Tweens::Scale(transform, 1.0f, duration).SetEase(engine::Ease::OutBack).SetUnscaled(unscaled);
}

// Shows a popup by popping in its window.
void OpenPopup(const UIManager::Rect& popup, float duration, bool unscaled = false) {
  if (!popup) return;
  engine::Transform* window = Window(popup);
  // Shrunk before the popup goes active, so it is never active at the full size its last opening
  // left.
  if (window) window->SetLocalScale(glm::vec3(0));
  popup->GetSceneObject().SetActive(true);
  if (window) PopIn(*window, duration, unscaled);
}

// Null when the scene has no AdsManager, so each caller tests the result; `who` names the calling
// method in the log.
AdsManager* Ads(const char* who) {
  if (!AdsManager::Instance) engine::Log::Warning("UIManager.{}: there is no AdsManager in this scene", who);
  return AdsManager::Instance;
}

// A key not yet saved counts as on.
bool ReadSwitch(std::string_view key) { return engine::Prefs::GetInt(key, 1) == 1; }

}  // namespace

void UIManager::Awake() {
  if (_uiManager) return;
  _uiManager = this;
  // SoundManager gets the address of the flag, not its value, so a flip of isSoundOn needs no
  // further call to reach it.
  SoundManager::soundSwitch = &isSoundOn;
}

void UIManager::OnDestroy() {
  if (_uiManager != this) return;
  _uiManager = nullptr;
  // Cleared because it points into this object, which is about to go.
  SoundManager::soundSwitch = nullptr;
}

void UIManager::Start() {
  if (mainPanel) mainPanel->Active(true);
  if (gamePanel) gamePanel->Active(false);
  if (endPanel) endPanel->Active(false);
  if (tutorialPanel) tutorialPanel->Active(false);
  const bool following =
      levelFlow && levelFlow->Follow(*this, [this] { StartGame(); }, [this](bool success) { EndGame(success); });
  if (!following) engine::Log::Warning("UIManager: there is no LevelManager; the panels will not follow the level");
  const int level = levelFlow ? levelFlow->Number() : 1;
  if (levelText) levelText->text = fmt::format("{0} {1}", TeskLocalization::Get("LEVEL"), level);
  LoadResources();
}

void UIManager::ShowToggle(const ToggleParts& toggle, bool on) {
  if (toggle.text) toggle.text->text = TeskLocalization::Get(on ? "ON" : "OFF");
  engine::SetActive(toggle.bgOff, !on);
  engine::SetActive(toggle.bgOn, on);
  if (toggle.knob) toggle.knob->anchoredPosition = {on ? kToggleKnobX : -kToggleKnobX, 0};
}

void UIManager::ApplyMusicVolume() {
  if (musicAudioSource) musicAudioSource->SetVolume(isMusicOn ? kMusicVolume : 0.0f);
  if (engine::AudioSource* levelMusic = levelFlow ? levelFlow->Music() : nullptr) levelMusic->SetVolume(isMusicOn ? 1.0f : 0.0f);
}

UIManager::ToggleParts UIManager::Music() const {
  return {musicToggleSwitch, musicToggleBgOn, musicToggleBgOff, musicToggleText};
}
UIManager::ToggleParts UIManager::Sound() const {
  return {soundToggleSwitch, soundToggleBgOn, soundToggleBgOff, soundToggleText};
}
UIManager::ToggleParts UIManager::Vibration() const {
  return {vibrationToggleSwitch, vibrationToggleBgOn, vibrationToggleBgOff, vibrationToggleText};
}

void UIManager::LoadResources() {
  // The flag has to be read before ApplyMusicVolume(), which works from it. Sound and vibration
  // have nothing to push: one is reached through SoundManager::soundSwitch, the other is looked at
  // when a haptic is due. A load does not raise onSoundToggle.
  isMusicOn = ReadSwitch("isMusicOn");
  ApplyMusicVolume();
  ShowToggle(Music(), isMusicOn);
  isSoundOn = ReadSwitch("isSoundOn");
  ShowToggle(Sound(), isSoundOn);
  isVibrationOn = ReadSwitch("isVibrationOn");
  ShowToggle(Vibration(), isVibrationOn);
}

void UIManager::StartGame() {
  if (gamePanel) gamePanel->ActiveSmooth(true, 0.5f);
  if (mainPanel) mainPanel->ActiveSmooth(false, 0.5f);
  FadeOut(musicAudioSource.Get(), kMenuMusicFade);  // the battle music takes over
}

// Fades from the present volume, so a muted source goes from 0 to 0 and then stops. The volume is
// still 0 after Stop(), so whoever plays the source again has to set it, as ApplyMusicVolume()
// does.
void UIManager::FadeOut(engine::AudioSource* source, float duration) {
  if (!source || !source->IsPlaying()) return;
  engine::Ref<engine::AudioSource> ref(source);
  engine::Tweens::To(*source, source->Volume(), 0, duration, [ref](float v) {
    if (ref) ref->SetVolume(v);
  }).SetUnscaled(true).OnComplete([ref] {
    if (ref) ref->Stop();
  });
}

void UIManager::EndGame(bool success) {
  if (!endPanel) {
    engine::Log::Warning("UIManager.EndGame: there is no end panel to show");
    return;
  }
  endPanel->ActiveSmooth(true, 0.5f);
  if (gamePanel) {
    gamePanel->ResetGameSpeed();  // the end screen and the next level start at 1x
    gamePanel->ActiveSmooth(false, 0.5f);
  }
  // A hint still waiting for its first touch has nothing more to teach on the end screen.
  if (tutorialPanel && tutorialPanel->GetSceneObject().ActiveSelf()) tutorialPanel->ActiveSmooth(false, 0.5f);
  // The level's sting plays over the battle music as it fades away.
  if (levelFlow) FadeOut(levelFlow->Music(), kBattleMusicFade);
  if (success) {
    // Held before Success() runs, so a popup queued from there on waits until the reward has had
    // its time.
    if (auto* queue = GetSceneObject().GetComponent<PopupQueue>()) queue->HoldFor(kRewardShowSeconds);
    endPanel->Success();
  } else {
    endPanel->Fail();
  }
}

// Without a PopupQueue beside the manager the popup opens at once, whatever else is up; an empty
// `open` is ignored on both paths.
void UIManager::QueuePopup(engine::SceneObject* popup, std::function<void()> open) {
  if (auto* queue = GetSceneObject().GetComponent<PopupQueue>())
    queue->Show(popup, std::move(open));
  else if (open)
    open();
}

void UIManager::CountEarnedCoins(float coins) {
  if (!earnedCoinText) return;
  // The final number is written first and stands when the label has no CountUp. Count() then
  // overwrites it with 0; written after Count(), it would end the count, which gives way to
  // foreign text.
  earnedCoinText->text = fmt::format("{:.0f}", coins);
  if (auto* count = earnedCoinText->GetSceneObject().GetComponent<CountUp>()) count->Count(coins);
}

// Settings --------------------------------------------------------------------------------

void UIManager::OnClick_SettingsButton() {
  engine::Time::SetTimeScale(0);
  // A pop-in left from an earlier opening is ended here, or two tweens would scale the window at
  // once.
  if (engine::Transform* window = Window(settingsPanel)) engine::Tweens::Kill(*window);
  // The game is paused while the panel is open: the window pops in on real time.
  OpenPopup(settingsPanel, kPopupDuration, true);
}

void UIManager::OnClick_ExitSettings() {
  engine::Time::SetTimeScale(1);
  engine::SetActive(settingsPanel, false);
}

// The switch changes when the knob lands, not on the press, or at once if there is no knob. `isOn`
// is a reference for the sake of quick presses: starting from on, the first press sends the knob
// towards -kToggleKnobX; the second completes that flip, finds isOn false and sends the knob back
// to +kToggleKnobX.
void UIManager::FlipToggle(const ToggleParts& toggle, const bool& isOn, std::function<void()> apply) {
  if (!toggle.knob) {
    apply();
    return;
  }
  engine::ui::RectTransform* knob = toggle.knob.Get();
  engine::Tweens::Complete(*knob);  // an earlier press's flip lands first: `isOn` is read after it
  // Toggles are pressed while the settings panel pauses the game: the knob moves on real time.
  engine::Tweens::Float(
      *knob, [knob] { return knob->anchoredPosition.x; }, [knob](float x) { knob->anchoredPosition.x = x; },
      isOn ? -kToggleKnobX : kToggleKnobX, kToggleDuration)
      .SetUnscaled()
      .OnComplete(std::move(apply));
}

void UIManager::OnClick_MusicToggle() {
  FlipToggle(Music(), isMusicOn, [this] {
    isMusicOn = !isMusicOn;
    ApplyMusicVolume();
    engine::Prefs::SetInt("isMusicOn", isMusicOn ? 1 : 0);
    engine::Prefs::Save();
    ShowToggle(Music(), isMusicOn);
  });
}

void UIManager::OnClick_SoundToggle() {
  FlipToggle(Sound(), isSoundOn, [this] {
    isSoundOn = !isSoundOn;
    onSoundToggle.Invoke(isSoundOn);
    engine::Prefs::SetInt("isSoundOn", isSoundOn ? 1 : 0);
    engine::Prefs::Save();
    ShowToggle(Sound(), isSoundOn);
  });
}

void UIManager::OnClick_VibrationToggle() {
  engine::Log::Info("OnClick_VibrationToggle");
  FlipToggle(Vibration(), isVibrationOn, [this] {
    engine::Log::Info("isVibrationOn tween complete");
    engine::Log::Info(std::string("isVibrationOn= ") + (isVibrationOn ? "True" : "False"));
    isVibrationOn = !isVibrationOn;
    engine::Prefs::SetInt("isVibrationOn", isVibrationOn ? 1 : 0);
    engine::Prefs::Save();
    ShowToggle(Vibration(), isVibrationOn);
  });
}

// Rate us -----------------------------------------------------------------------------------

void UIManager::ActivateRateUsPopup() {
  // The popup may wait its turn longer than this manager lives, so the callback holds a Ref and
  // does nothing once the manager is gone.
  QueuePopup(rateUsPopup ? &rateUsPopup->GetSceneObject() : nullptr, [self = engine::Ref<UIManager>(this)] {
    UIManager* ui = self.Get();
    if (!ui) return;
    if (ui->starsParent)
      for (engine::Transform* star : ui->starsParent->GetTransform().Children())
        if (engine::Transform* filled = star->Child(0)) filled->GetSceneObject().SetActive(false);
    // Wiped along with the filled stars above, so that a choice from an earlier showing does not
    // carry over.
    ui->_chosenRateStar = 0;
    engine::SetActive(ui->starsParent, true);
    engine::SetActive(ui->thanksForRatingText, false);
    OpenPopup(ui->rateUsPopup, kRatePopupDuration);
  });
}

void UIManager::OnHover_Star(engine::ui::RectTransform& star) {
  engine::Transform* parent = star.GetTransform().Parent();
  if (!parent) return;
  // Sibling index 2 is the third star: children 0 to 2 are filled and _chosenRateStar becomes 3.
  // The stars must therefore stand in the hierarchy in rating order.
  const std::size_t chosen = star.GetTransform().SiblingIndex();
  for (std::size_t i = 0; i < parent->ChildCount(); ++i)
    if (engine::Transform* filled = parent->Child(i)->Child(0)) filled->GetSceneObject().SetActive(i <= chosen);
  _chosenRateStar = static_cast<int>(chosen) + 1;
}

void UIManager::OnClick_Rate() {
  engine::Prefs::SetInt("ratedBefore", 1);
    engine::Prefs::Save();
  // Four or five stars open the store page and thank the player, one to three only thank, and none
  // leaves the popup up with a nudge.
  if (_chosenRateStar >= 4) {
    engine::Platform::OpenURL(std::string(kStoreLink) + std::string(kApplicationId));
    StartRoutine(ThankPlayerForRating());
  } else if (_chosenRateStar == 0) {
    if (!starsParent) return;
    engine::Transform& stars = starsParent->GetTransform();
    engine::Tweens::Complete(stars);
    if (engine::Accessibility::ReducedMotion()) return;  // no nudge: the empty stars wait to be chosen
    // Six legs of 0.3 s make three swells in 1.8 s; an odd count would end with the stars at 1.2.
    engine::Tweens::Scale(stars, 1.2f, 0.3f).SetEase(engine::Ease::InOutQuad).SetLoops(6, engine::LoopType::Yoyo);
  } else {
    StartRoutine(ThankPlayerForRating());
  }
}

engine::Routine UIManager::ThankPlayerForRating() {
  // Hidden so that the rating cannot be sent again from it during the wait below.
  engine::SetActive(sendRatingButton, false);
  if (thanksForRatingText) {
    thanksForRatingText->GetSceneObject().SetActive(true);
    PopIn(thanksForRatingText->GetTransform(), kRatePopupDuration);
  }
  co_await engine::Wait(2);
  // Going inactive is also what tells PopupQueue that the popup has closed.
  engine::SetActive(rateUsPopup, false);
}

void UIManager::OnClick_ExitRateUs() { engine::SetActive(rateUsPopup, false); }

// Rewards and popups ---------------------------------------------------------------------------

engine::Routine UIManager::ActivateRewardWarning(std::string rewardContent, glm::vec4 warningColor) {
  // The manager is looked up after the wait, as it can be gone by then, and the text is taken by
  // value so that it outlives the caller's string.
  co_await engine::WaitEndOfFrame();
  UIManager* ui = _uiManager;
  if (!ui) co_return;
  SoundManager::PlayEffect(ui->powerUpAcquireSoundEffect.Get(), SoundPriority::Player);
  if (!ui->rewardWarning) co_return;
  engine::ui::Text& label = *ui->rewardWarning;
  label.text = std::move(rewardContent);
  label.color = warningColor;
  label.GetSceneObject().SetActive(true);
  engine::Transform& transform = label.GetTransform();
  engine::Ref<engine::ui::Text> warning(&label);
  // The label bounces in for 0.6 s, stays for 2 s and shrinks for 0.5 s, about 3.1 s in all before
  // it is hidden. Each callback tests its Ref, as the label may be destroyed in between.
  PopIn(transform, 0.6f).SetEase(engine::Ease::OutBounce).OnComplete([warning] {
    if (!warning) return;
    engine::Tweens::Scale(warning->GetTransform(), 0.0f, 0.5f)
        .SetEase(engine::Ease::InBack)
        .SetDelay(2)
        .OnComplete([warning] {
          if (warning) warning->GetSceneObject().SetActive(false);
        });
  });
}

void UIManager::ActivateUpgradePopup(float freeCoinAmount) {
  if (AdsManager* ads = Ads("ActivateUpgradePopup")) ads->FreeCoinAmount = static_cast<int>(freeCoinAmount);
  if (popupFreeCoinText) popupFreeCoinText->text = fmt::format("{:.0f}", freeCoinAmount);
  OpenPopup(upgradePopupPanel, kPopupDuration);
  if (isVibrationOn) engine::Haptics::Play(engine::HapticKind::HeavyImpact);
}

void UIManager::OnClick_ExitUpgradePopup() { engine::SetActive(upgradePopupPanel, false); }

void UIManager::OnClick_FreeCoinAds() {
  if (AdsManager* ads = Ads("OnClick_FreeCoinAds")) ads->ShowRewardedAd(AdsManager::RewardedAdType::FreeCoin);
}

void UIManager::OnClick_FullEnergyAds() {
  // No ad is offered for energy the player cannot use.
  if (levelFlow && levelFlow->IsEnergyFull()) return;
  if (AdsManager* ads = Ads("OnClick_FullEnergyAds")) ads->ShowRewardedAd(AdsManager::RewardedAdType::FreeEnergy);
}

void UIManager::OnClick_DoubleCoinAds() {
  if (AdsManager* ads = Ads("OnClick_DoubleCoinAds")) ads->ShowRewardedAd(AdsManager::RewardedAdType::DoubleCoin);
  // The buttons change over as soon as the ad is asked for, without waiting for its outcome, and
  // also when there is no AdsManager, so the player can go on.
  OnClick_DoubleCoinNoThanks();
}

void UIManager::OnClick_DoubleCoinNoThanks() {
  engine::SetActive(doubleCoinAdsButton, false);
  engine::SetActive(doubleCoinNoThanksButton, false);
  engine::SetActive(successContinueButton, true);
}

void UIManager::OnClick_ExitUnlockedEnemyPanel() {
  // The panel shrinks to nothing but stays active, which PopupQueue takes as closed below a scale
  // of 0.01. The next opening has to bring back the popup's own scale, as OpenPopup() grows only
  // its first child.
  if (unlockedEnemyPanel)
    engine::Tweens::Scale(unlockedEnemyPanel->GetTransform(), 0.0f, 0.5f).SetEase(engine::Ease::InBack);
}

void UIManager::OnClick_ExitUnlockedPowerUpPanel() {
  if (powerUpUnlockedPanel) engine::Tweens::Scale(powerUpUnlockedPanel->transform, 0.0f, 0.5f).SetEase(engine::Ease::InBack);
}

// Inspection ----------------------------------------------------------------------------------

void UIManager::Inspect(engine::Inspector& in) const {
  GM_INSPECT(in, successContinueButton, doubleCoinAdsButton, doubleCoinNoThanksButton, powerUpUnlockedPanel,
             unlockedAircraft, unlockedMissileLauncher, aircraftLocked, missileLauncherLocked, aircraftUnlocked,
             missileLauncherUnlocked, aircraftLockedText, missileLauncherLockedText, unlockedEnemyPanel,
             unlockedEnemyName, affectedObstacleCards, selectedObstacleFrames, obstacleButtons, rewardWarning,
             newSoldierProgressText, takeSoldierButtonPassive, takeSoldierButtonActive, newSoldierProgressBar,
             energyWarning, fullEnergyAdsButton, levelProgress, bossHealth, levelProgressBar, bossHealthBar,
             levelProgressText, bossHealthText, rateUsPopup, sendRatingButton, thanksForRatingText, starsParent,
             settingsButton, coinPanel, moneyText, levelText, popupFreeCoinText, earnedCoinText, musicToggleSwitch,
             soundToggleSwitch, vibrationToggleSwitch, isMusicOn, isSoundOn, isVibrationOn, musicAudioSource,
             musicToggleBgOn, soundToggleBgOn, vibrationToggleBgOn, musicToggleBgOff, soundToggleBgOff,
             vibrationToggleBgOff, musicToggleText, soundToggleText, vibrationToggleText, settingsPanel,
             upgradePopupPanel, mainPanel, gamePanel, endPanel, tutorialPanel, _chosenRateStar);
}

bool UIManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // The star by its number, 1 to 5.
  const auto hoverStar = [this](int number) {
    // Number 3 gives child 2. The test for 1 comes before the cast, as 0 - 1 would turn into a
    // huge index.
    engine::Transform* s =
        starsParent && number >= 1 ? starsParent->GetTransform().Child(static_cast<std::size_t>(number - 1)) : nullptr;
    auto* rect = s ? s->GetSceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect) OnHover_Star(*rect);
    else engine::Log::Warning("UIManager.OnHover_Star needs a star number from 1 to 5");
  };
  // Names not listed here fall through to Component. The star has its own entry because
  // OnHover_Star() takes a RectTransform, while a caller by name gives a number.
  return engine::Methods(*this, method, args)
             GM_METHODS(StartGame, EndGame, LoadResources, ActivateUpgradePopup, ActivateRateUsPopup,
                        OnClick_SettingsButton, OnClick_ExitSettings, OnClick_MusicToggle, OnClick_SoundToggle,
                        OnClick_VibrationToggle, OnClick_Rate, OnClick_ExitRateUs)
             .On("OnHover_Star", hoverStar)
             GM_METHODS(OnClick_FreeCoinAds, OnClick_FullEnergyAds, OnClick_DoubleCoinAds, OnClick_DoubleCoinNoThanks,
                        OnClick_ExitUpgradePopup, OnClick_ExitUnlockedEnemyPanel, OnClick_ExitUnlockedPowerUpPanel)
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
