#pragma once
// UIManager: the record of the game screen. Every part of the game reaches the HUD elements
// and the three player settings through `_uiManager`; there are no accessors. It also switches
// the panels as the level starts and ends, and runs its popups and the settings toggles.
//
//   if (UIManager::_uiManager->isSoundOn) source->PlayOneShot(clip);
//   UIManager::_uiManager->moneyText->text = fmt::format("{:.0f}", money);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/panels/EndPanel.h"
#include "presentation/panels/GamePanel.h"
#include "presentation/panels/MainPanel.h"
#include "presentation/panels/TutorialPanel.h"

namespace VellTemplate {

class UIManager : public engine::Component {
 public:
  using Object = engine::Ref<engine::SceneObject>;
  using Rect = engine::Ref<engine::ui::RectTransform>;
  using Label = engine::Ref<engine::ui::Text>;
  using Picture = engine::Ref<engine::ui::Image>;

  // Volume of the HUD's own music while music is on.
  static constexpr float kMusicVolume = 0.35f;
  static constexpr float kMenuMusicFade = 0.5f;    // seconds, as the start screen fades
  static constexpr float kBattleMusicFade = 1.5f;  // seconds, under the end-of-level sting
  // Real seconds from the win screen's start for its title, stars and coins before a popup opens.
  static constexpr float kRewardShowSeconds = 1.5f;
  // Anchored x of a toggle knob when on; off is the negative.
  static constexpr float kToggleKnobX = 50;
  // The store page the rate-us popup opens for four or five stars.
  static constexpr std::string_view kStoreLink = "market://details?id=";
  // Set by the build (GRAVELMOOR_STORE_APP_ID).
  static constexpr std::string_view kApplicationId = GM_APPLICATION_ID;

  Object successContinueButton;
  Object doubleCoinAdsButton;
  Object doubleCoinNoThanksButton;
  Object powerUpUnlockedPanel;
  Object unlockedAircraft;
  Object unlockedMissileLauncher;
  Object aircraftLocked, missileLauncherLocked;
  Object aircraftUnlocked, missileLauncherUnlocked;
  Rect aircraftLockedText, missileLauncherLockedText;
  Rect unlockedEnemyPanel;
  Label unlockedEnemyName;
  std::vector<Object> affectedObstacleCards;   // 4: freeze, sandbag, razor wire, ditch
  std::vector<Object> selectedObstacleFrames;  // ditch, sandbag, razor wire, freeze
  std::vector<Object> obstacleButtons;         // same order
  Label rewardWarning;
  Label newSoldierProgressText;
  Rect takeSoldierButtonPassive, takeSoldierButtonActive;
  Picture newSoldierProgressBar;
  Rect energyWarning;
  Rect fullEnergyAdsButton;
  Object levelProgress;
  Object bossHealth;
  Picture levelProgressBar;
  Picture bossHealthBar;
  Label levelProgressText;
  Label bossHealthText;
  Rect rateUsPopup;          // first child: the window
  Rect sendRatingButton;
  Rect thanksForRatingText;
  Rect starsParent;          // five stars; each star's first child is its filled image
  Rect settingsButton;
  Rect coinPanel;
  LevelFlow* levelFlow = nullptr;  // the level the panels follow; set by the HUD builder
  engine::Event<bool> onSoundToggle;
  Label moneyText;
  Label levelText;
  Label popupFreeCoinText;
  Label earnedCoinText;
  Rect musicToggleSwitch, soundToggleSwitch, vibrationToggleSwitch;
  bool isMusicOn = false, isSoundOn = false, isVibrationOn = false;
  engine::Ref<engine::AudioSource> musicAudioSource;
  Object musicToggleBgOn, soundToggleBgOn, vibrationToggleBgOn;
  Object musicToggleBgOff, soundToggleBgOff, vibrationToggleBgOff;
  Label musicToggleText, soundToggleText, vibrationToggleText;
  Rect settingsPanel;        // first child: the window
  Rect upgradePopupPanel;    // first child: the window
  engine::Ref<MainPanel> mainPanel;
  engine::Ref<GamePanel> gamePanel;
  engine::Ref<EndPanel> endPanel;
  engine::Ref<TutorialPanel> tutorialPanel;
  // The sound of a granted reward.
  engine::Ref<engine::AudioSource> powerUpAcquireSoundEffect;

  static inline UIManager* _uiManager = nullptr;

  // Level flow.
  void StartGame();
  void EndGame(bool success);
  void LoadResources();

  // Popups.
  engine::Routine ActivateRewardWarning(std::string rewardContent, glm::vec4 warningColor);
  void ActivateUpgradePopup(float freeCoinAmount);
  void ActivateRateUsPopup();
  engine::Routine ThankPlayerForRating();
  // The popups of a won level open one at a time, in the order asked for, once the win screen
  // has shown its reward (the PopupQueue on this object; at once without one).
  void QueuePopup(engine::SceneObject* popup, std::function<void()> open);
  // The win screen's coins: the label ends on the whole number, counting up to it (its CountUp).
  void CountEarnedCoins(float coins);

  // Button handlers.
  void OnClick_SettingsButton();
  void OnClick_ExitSettings();
  void OnClick_MusicToggle();
  void OnClick_SoundToggle();
  void OnClick_VibrationToggle();
  void OnClick_Rate();
  void OnClick_ExitRateUs();
  void OnHover_Star(engine::ui::RectTransform& star);
  void OnClick_FreeCoinAds();
  void OnClick_FullEnergyAds();
  void OnClick_DoubleCoinAds();
  void OnClick_DoubleCoinNoThanks();
  void OnClick_ExitUpgradePopup();
  void OnClick_ExitUnlockedEnemyPanel();
  void OnClick_ExitUnlockedPowerUpPanel();

  int ChosenRateStar() const { return _chosenRateStar; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  // Fades a playing source to silence and stops it.
  static void FadeOut(engine::AudioSource* source, float duration);

  struct ToggleParts {
    Rect knob;
    Object bgOn, bgOff;
    Label text;
  };
  ToggleParts Music() const;
  ToggleParts Sound() const;
  ToggleParts Vibration() const;
  void ShowToggle(const ToggleParts& toggle, bool on);
  void FlipToggle(const ToggleParts& toggle, const bool& isOn, std::function<void()> apply);
  void ApplyMusicVolume();

  int _chosenRateStar = 0;
};

}  // namespace VellTemplate
