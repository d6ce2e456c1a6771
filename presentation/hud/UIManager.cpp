#include "presentation/hud/UIManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RefActive.h"
#include "engine/core/RefName.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "presentation/localization/TeskLocalization.h"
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

engine::Tween PopIn(engine::Transform& transform, float duration, bool unscaled = false) {
  transform.SetLocalScale(glm::vec3(0));
  return engine::Tweens::Scale(transform, 1.0f, duration).SetEase(engine::Ease::OutBack).SetUnscaled(unscaled);
}

// Shows a popup by popping in its window.
void OpenPopup(const UIManager::Rect& popup, float duration, bool unscaled = false) {
  if (!popup) return;
  engine::Transform* window = Window(popup);
  if (window) window->SetLocalScale(glm::vec3(0));
  popup->GetSceneObject().SetActive(true);
  if (window) PopIn(*window, duration, unscaled);
}

AdsManager* Ads(const char* who) {
  if (!AdsManager::Instance) engine::Log::Warning(fmt::format("UIManager.{}: there is no AdsManager in this scene", who));
  return AdsManager::Instance;
}

bool ReadSwitch(std::string_view key) { return engine::Prefs::GetInt(key, 1) == 1; }

}  // namespace

void UIManager::Awake() {
  if (!_uiManager) _uiManager = this;
}

void UIManager::OnDestroy() {
  if (_uiManager == this) _uiManager = nullptr;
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
}

void UIManager::EndGame(bool success) {
  if (!endPanel) {
    engine::Log::Warning("UIManager.EndGame: there is no end panel to show");
    return;
  }
  endPanel->ActiveSmooth(true, 0.5f);
  if (gamePanel) gamePanel->ActiveSmooth(false, 0.5f);
  endPanel->activePanel = success ? endPanel->success : endPanel->fail;
  endPanel->Appear(0.5f);
}

// Settings --------------------------------------------------------------------------------

void UIManager::OnClick_SettingsButton() {
  engine::Time::SetTimeScale(0);
  if (engine::Transform* window = Window(settingsPanel)) engine::Tweens::Kill(*window);
  // The game is paused while the panel is open: the window pops in on real time.
  OpenPopup(settingsPanel, kPopupDuration, true);
}

void UIManager::OnClick_ExitSettings() {
  engine::Time::SetTimeScale(1);
  engine::SetActive(settingsPanel, false);
}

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
    ShowToggle(Music(), isMusicOn);
  });
}

void UIManager::OnClick_SoundToggle() {
  FlipToggle(Sound(), isSoundOn, [this] {
    isSoundOn = !isSoundOn;
    onSoundToggle.Invoke(isSoundOn);
    engine::Prefs::SetInt("isSoundOn", isSoundOn ? 1 : 0);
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
    ShowToggle(Vibration(), isVibrationOn);
  });
}

// Rate us -----------------------------------------------------------------------------------

void UIManager::ActivateRateUsPopup() {
  if (starsParent)
    for (engine::Transform* star : starsParent->GetTransform().Children())
      if (engine::Transform* filled = star->Child(0)) filled->GetSceneObject().SetActive(false);
  _chosenRateStar = 0;
  engine::SetActive(starsParent, true);
  engine::SetActive(thanksForRatingText, false);
  OpenPopup(rateUsPopup, kRatePopupDuration);
}

void UIManager::OnHover_Star(engine::ui::RectTransform& star) {
  engine::Transform* parent = star.GetTransform().Parent();
  if (!parent) return;
  const std::size_t chosen = star.GetTransform().SiblingIndex();
  for (std::size_t i = 0; i < parent->ChildCount(); ++i)
    if (engine::Transform* filled = parent->Child(i)->Child(0)) filled->GetSceneObject().SetActive(i <= chosen);
  _chosenRateStar = static_cast<int>(chosen) + 1;
}

void UIManager::OnClick_Rate() {
  engine::Prefs::SetInt("ratedBefore", 1);
  if (_chosenRateStar >= 4) {
    engine::Platform::OpenURL(std::string(kStoreLink) + std::string(kApplicationId));
    StartRoutine(ThankPlayerForRating());
  } else if (_chosenRateStar == 0) {
    if (!starsParent) return;
    engine::Transform& stars = starsParent->GetTransform();
    engine::Tweens::Complete(stars);
    engine::Tweens::Scale(stars, 1.2f, 0.3f).SetEase(engine::Ease::InOutQuad).SetLoops(6, engine::LoopType::Yoyo);
  } else {
    StartRoutine(ThankPlayerForRating());
  }
}

engine::Routine UIManager::ThankPlayerForRating() {
  engine::SetActive(sendRatingButton, false);
  if (thanksForRatingText) {
    thanksForRatingText->GetSceneObject().SetActive(true);
    PopIn(thanksForRatingText->GetTransform(), kRatePopupDuration);
  }
  co_await engine::Wait(2);
  engine::SetActive(rateUsPopup, false);
}

void UIManager::OnClick_ExitRateUs() { engine::SetActive(rateUsPopup, false); }

// Rewards and popups ---------------------------------------------------------------------------

engine::Routine UIManager::ActivateRewardWarning(std::string rewardContent, glm::vec4 warningColor) {
  co_await engine::WaitEndOfFrame();
  // The power-up acquire sound joins here with the power-up manager.
  UIManager* ui = _uiManager;
  if (!ui || !ui->rewardWarning) co_return;
  engine::ui::Text& label = *ui->rewardWarning;
  label.text = std::move(rewardContent);
  label.color = warningColor;
  label.GetSceneObject().SetActive(true);
  engine::Transform& transform = label.GetTransform();
  engine::Ref<engine::ui::Text> warning(&label);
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
  // The at-full-energy refusal needs the energy store, reached through the power-up manager.
  if (AdsManager* ads = Ads("OnClick_FullEnergyAds")) ads->ShowRewardedAd(AdsManager::RewardedAdType::FreeEnergy);
}

void UIManager::OnClick_DoubleCoinAds() {
  if (AdsManager* ads = Ads("OnClick_DoubleCoinAds")) ads->ShowRewardedAd(AdsManager::RewardedAdType::DoubleCoin);
  OnClick_DoubleCoinNoThanks();
}

void UIManager::OnClick_DoubleCoinNoThanks() {
  engine::SetActive(doubleCoinAdsButton, false);
  engine::SetActive(doubleCoinNoThanksButton, false);
  engine::SetActive(successContinueButton, true);
}

void UIManager::OnClick_ExitUnlockedEnemyPanel() {
  if (unlockedEnemyPanel)
    engine::Tweens::Scale(unlockedEnemyPanel->GetTransform(), 0.0f, 0.5f).SetEase(engine::Ease::InBack);
}

void UIManager::OnClick_ExitUnlockedPowerUpPanel() {
  if (powerUpUnlockedPanel) engine::Tweens::Scale(powerUpUnlockedPanel->transform, 0.0f, 0.5f).SetEase(engine::Ease::InBack);
}

// Inspection ----------------------------------------------------------------------------------

void UIManager::Inspect(engine::Inspector& in) const {
  in.Field("successContinueButton", engine::NameOf(successContinueButton));
  in.Field("doubleCoinAdsButton", engine::NameOf(doubleCoinAdsButton));
  in.Field("doubleCoinNoThanksButton", engine::NameOf(doubleCoinNoThanksButton));
  in.Field("powerUpUnlockedPanel", engine::NameOf(powerUpUnlockedPanel));
  in.Field("unlockedAircraft", engine::NameOf(unlockedAircraft));
  in.Field("unlockedMissileLauncher", engine::NameOf(unlockedMissileLauncher));
  in.Field("aircraftLocked", engine::NameOf(aircraftLocked));
  in.Field("missileLauncherLocked", engine::NameOf(missileLauncherLocked));
  in.Field("aircraftUnlocked", engine::NameOf(aircraftUnlocked));
  in.Field("missileLauncherUnlocked", engine::NameOf(missileLauncherUnlocked));
  in.Field("aircraftLockedText", engine::NameOf(aircraftLockedText));
  in.Field("missileLauncherLockedText", engine::NameOf(missileLauncherLockedText));
  in.Field("unlockedEnemyPanel", engine::NameOf(unlockedEnemyPanel));
  in.Field("unlockedEnemyName", engine::NameOf(unlockedEnemyName));
  in.Field("affectedObstacleCards", affectedObstacleCards.size());
  in.Field("selectedObstacleFrames", selectedObstacleFrames.size());
  in.Field("obstacleButtons", obstacleButtons.size());
  in.Field("rewardWarning", engine::NameOf(rewardWarning));
  in.Field("newSoldierProgressText", engine::NameOf(newSoldierProgressText));
  in.Field("takeSoldierButtonPassive", engine::NameOf(takeSoldierButtonPassive));
  in.Field("takeSoldierButtonActive", engine::NameOf(takeSoldierButtonActive));
  in.Field("newSoldierProgressBar", engine::NameOf(newSoldierProgressBar));
  in.Field("energyWarning", engine::NameOf(energyWarning));
  in.Field("fullEnergyAdsButton", engine::NameOf(fullEnergyAdsButton));
  in.Field("levelProgress", engine::NameOf(levelProgress));
  in.Field("bossHealth", engine::NameOf(bossHealth));
  in.Field("levelProgressBar", engine::NameOf(levelProgressBar));
  in.Field("bossHealthBar", engine::NameOf(bossHealthBar));
  in.Field("levelProgressText", engine::NameOf(levelProgressText));
  in.Field("bossHealthText", engine::NameOf(bossHealthText));
  in.Field("rateUsPopup", engine::NameOf(rateUsPopup));
  in.Field("sendRatingButton", engine::NameOf(sendRatingButton));
  in.Field("thanksForRatingText", engine::NameOf(thanksForRatingText));
  in.Field("starsParent", engine::NameOf(starsParent));
  in.Field("settingsButton", engine::NameOf(settingsButton));
  in.Field("coinPanel", engine::NameOf(coinPanel));
  in.Field("moneyText", engine::NameOf(moneyText));
  in.Field("levelText", engine::NameOf(levelText));
  in.Field("popupFreeCoinText", engine::NameOf(popupFreeCoinText));
  in.Field("earnedCoinText", engine::NameOf(earnedCoinText));
  in.Field("musicToggleSwitch", engine::NameOf(musicToggleSwitch));
  in.Field("soundToggleSwitch", engine::NameOf(soundToggleSwitch));
  in.Field("vibrationToggleSwitch", engine::NameOf(vibrationToggleSwitch));
  in.Field("isMusicOn", isMusicOn);
  in.Field("isSoundOn", isSoundOn);
  in.Field("isVibrationOn", isVibrationOn);
  in.Field("musicAudioSource", engine::NameOf(musicAudioSource));
  in.Field("musicToggleBgOn", engine::NameOf(musicToggleBgOn));
  in.Field("soundToggleBgOn", engine::NameOf(soundToggleBgOn));
  in.Field("vibrationToggleBgOn", engine::NameOf(vibrationToggleBgOn));
  in.Field("musicToggleBgOff", engine::NameOf(musicToggleBgOff));
  in.Field("soundToggleBgOff", engine::NameOf(soundToggleBgOff));
  in.Field("vibrationToggleBgOff", engine::NameOf(vibrationToggleBgOff));
  in.Field("musicToggleText", engine::NameOf(musicToggleText));
  in.Field("soundToggleText", engine::NameOf(soundToggleText));
  in.Field("vibrationToggleText", engine::NameOf(vibrationToggleText));
  in.Field("settingsPanel", engine::NameOf(settingsPanel));
  in.Field("upgradePopupPanel", engine::NameOf(upgradePopupPanel));
  in.Field("mainPanel", engine::NameOf(mainPanel));
  in.Field("gamePanel", engine::NameOf(gamePanel));
  in.Field("endPanel", engine::NameOf(endPanel));
  in.Field("tutorialPanel", engine::NameOf(tutorialPanel));
  in.Field("_chosenRateStar", _chosenRateStar);
}

bool UIManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  const auto number = [&args](double fallback) {
    return !args.empty() && std::holds_alternative<double>(args[0]) ? std::get<double>(args[0]) : fallback;
  };
  if (method == "StartGame") return StartGame(), true;
  if (method == "EndGame") {
    EndGame(!args.empty() && std::holds_alternative<bool>(args[0]) && std::get<bool>(args[0]));
    return true;
  }
  if (method == "LoadResources") return LoadResources(), true;
  if (method == "ActivateUpgradePopup") return ActivateUpgradePopup(static_cast<float>(number(0))), true;
  if (method == "ActivateRateUsPopup") return ActivateRateUsPopup(), true;
  if (method == "OnClick_SettingsButton") return OnClick_SettingsButton(), true;
  if (method == "OnClick_ExitSettings") return OnClick_ExitSettings(), true;
  if (method == "OnClick_MusicToggle") return OnClick_MusicToggle(), true;
  if (method == "OnClick_SoundToggle") return OnClick_SoundToggle(), true;
  if (method == "OnClick_VibrationToggle") return OnClick_VibrationToggle(), true;
  if (method == "OnClick_Rate") return OnClick_Rate(), true;
  if (method == "OnClick_ExitRateUs") return OnClick_ExitRateUs(), true;
  if (method == "OnHover_Star") {
    // The star by its number, 1 to 5.
    const int star = static_cast<int>(number(0)) - 1;
    engine::Transform* s = starsParent && star >= 0 ? starsParent->GetTransform().Child(static_cast<std::size_t>(star)) : nullptr;
    auto* rect = s ? s->GetSceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect) OnHover_Star(*rect);
    else engine::Log::Warning("UIManager.OnHover_Star needs a star number from 1 to 5");
    return true;
  }
  if (method == "OnClick_FreeCoinAds") return OnClick_FreeCoinAds(), true;
  if (method == "OnClick_FullEnergyAds") return OnClick_FullEnergyAds(), true;
  if (method == "OnClick_DoubleCoinAds") return OnClick_DoubleCoinAds(), true;
  if (method == "OnClick_DoubleCoinNoThanks") return OnClick_DoubleCoinNoThanks(), true;
  if (method == "OnClick_ExitUpgradePopup") return OnClick_ExitUpgradePopup(), true;
  if (method == "OnClick_ExitUnlockedEnemyPanel") return OnClick_ExitUnlockedEnemyPanel(), true;
  if (method == "OnClick_ExitUnlockedPowerUpPanel") return OnClick_ExitUnlockedPowerUpPanel(), true;
  return Component::Invoke(method, args);
}

}  // namespace VellTemplate
