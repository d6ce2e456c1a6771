/*
 * Works a level's interface through the handlers behind its buttons and reads back panels, knobs,
 * saved settings, volumes and log lines. Each test builds its own LevelWorld and runs one frame
 * before it touches the interface, so stored values a test needs are written between those two
 * steps. Opening the settings stops game time, so the toggles there are followed by counting
 * frames.
 */
#include "engine/audio/AudioSource.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/LevelWorld.h"

namespace {

using leveltest::LevelWorld;

// Tells which side a toggle's knob is on: 50 is on, -50 is off.
float KnobX(LevelWorld& world, const std::string& name) {
  return world.Object(name).GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
}

TEST(Hud, FirstLaunchTurnsEverySettingOn) {
  LevelWorld world(1);
  world.Frames(1);
  auto& ui = world.Ui();
  EXPECT_TRUE(ui.isMusicOn);
  EXPECT_TRUE(ui.isSoundOn);
  EXPECT_TRUE(ui.isVibrationOn);
  for (const char* knob : {"musicToggleSwitch", "soundToggleSwitch", "vibrationToggleSwitch"}) EXPECT_EQ(KnobX(world, knob), 50) << knob;
  EXPECT_FLOAT_EQ(ui.musicAudioSource->Volume(), 0.35f);
  EXPECT_FLOAT_EQ(world.Level().musicAudioSource->Volume(), 1);
  EXPECT_EQ(world.Text("musicToggleText"), "ON");
}

TEST(Hud, AStoredSettingOtherThanOneReadsAsOff) {
  LevelWorld world(1);
  // Stored before the first frame, so the interface starts up with them. A value must equal 1 to
  // count as on; being non-zero is not enough.
  engine::Prefs::SetInt("isSoundOn", 2);
  engine::Prefs::SetInt("isMusicOn", 0);
  world.Frames(1);
  EXPECT_FALSE(world.Ui().isSoundOn);
  EXPECT_FALSE(world.Ui().isMusicOn);
  EXPECT_EQ(KnobX(world, "soundToggleSwitch"), -50);
  EXPECT_FLOAT_EQ(world.Level().musicAudioSource->Volume(), 0);
  EXPECT_TRUE(world.On("soundToggleBgOff"));
  EXPECT_FALSE(world.On("soundToggleBgOn"));
}

TEST(Hud, TogglesFlipAndSaveWhileTheSettingsPanelPausesTheGame) {
  LevelWorld world(1);
  world.Frames(1);
  auto& ui = world.Ui();
  std::vector<bool> heard;
  // Records each event, so comparing with a single false also proves that the toggle fired once.
  ui.onSoundToggle.Subscribe([&heard](bool on) { heard.push_back(on); });
  ui.OnClick_SettingsButton();
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  ui.OnClick_SoundToggle();
  for (int i = 0; i < 15; ++i) world.Frames(1);  // 0.25 s of real time; game time stands still
  EXPECT_FALSE(ui.isSoundOn);
  EXPECT_EQ(engine::Prefs::GetInt("isSoundOn"), 0);
  EXPECT_EQ(KnobX(world, "soundToggleSwitch"), -50);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_TRUE(world.Shown("settingsPanel"));
  // Two quick presses: the second completes the first flip at once, then flips back.
  ui.OnClick_VibrationToggle();
  world.Frames(2);
  ui.OnClick_VibrationToggle();
  // Still off: this is the first flip's result, finished early by the second press. The second
  // flip takes effect later, within the 15 frames below.
  EXPECT_FALSE(ui.isVibrationOn);
  EXPECT_EQ(engine::Prefs::GetInt("isVibrationOn"), 0);
  for (int i = 0; i < 15; ++i) world.Frames(1);
  EXPECT_TRUE(ui.isVibrationOn);
  EXPECT_EQ(engine::Prefs::GetInt("isVibrationOn"), 1);
  EXPECT_EQ(KnobX(world, "vibrationToggleSwitch"), 50);
  EXPECT_EQ(engine::Log::Count("isVibrationOn= True"), 1u);
  EXPECT_EQ(engine::Log::Count("isVibrationOn= False"), 1u);
  ui.OnClick_ExitSettings();
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FALSE(world.Shown("settingsPanel"));
}

TEST(Hud, SendingARatingWithoutStarsSavesItAndKeepsThePopupOpen) {
  LevelWorld world(1);
  world.Frames(1);
  auto& ui = world.Ui();
  ui.ActivateRateUsPopup();
  ui.OnClick_Rate();
  EXPECT_EQ(engine::Prefs::GetInt("ratedBefore"), 1);
  EXPECT_TRUE(engine::Tweens::IsTweening(world.Object("starsParent").transform));
  // Long enough for the popup to close if it were going to: a rating with stars closes it in about
  // 2 s.
  world.Seconds(3);
  EXPECT_TRUE(world.Shown("rateUsPopup"));
  EXPECT_NEAR(world.Object("starsParent").transform.LocalScale().x, 1, 1e-4);
}

TEST(Hud, ChosenStarsThankThePlayerAndCloseThePopup) {
  for (int stars : {2, 5}) {
    // The record of opened URLs is global, so without a reset earlier ones would be counted too; 2
    // stars expects none and 5 expects exactly one.
    engine::Platform::Reset();
    LevelWorld world(1);
    world.Frames(1);
    auto& ui = world.Ui();
    ui.ActivateRateUsPopup();
    ui.Invoke("OnHover_Star", {engine::Value{static_cast<double>(stars)}});
    SCOPED_TRACE(stars);
    EXPECT_EQ(ui.ChosenRateStar(), stars);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(world.On("OnHover_Star" + std::to_string(i) + ".filled"), i <= stars) << i;
    ui.OnClick_Rate();
    EXPECT_EQ(engine::Platform::OpenedURLs().size(), stars >= 4 ? 1u : 0u);
    EXPECT_FALSE(world.Shown("sendRatingButton"));
    EXPECT_TRUE(world.Shown("thanksForRatingText"));
    // Still open at 1.9 s and gone at 2.1 s, so the thanks stay up for about 2 s after the rating.
    world.Seconds(1.9);
    EXPECT_TRUE(world.Shown("rateUsPopup"));
    world.Seconds(0.2);
    EXPECT_FALSE(world.Shown("rateUsPopup"));
  }
}

TEST(Hud, TheDoubleCoinChoiceIsSpentEvenWithoutAnAd) {
  LevelWorld world(1);
  world.Frames(1);
  world.Win();
  world.Seconds(3.6);
  world.Ui().OnClick_DoubleCoinAds();
  EXPECT_FALSE(world.Shown("doubleCoinAdsButton"));
  EXPECT_FALSE(world.Shown("doubleCoinNoThanksButton"));
  EXPECT_TRUE(world.Shown("successContinueButton"));
}

}  // namespace
