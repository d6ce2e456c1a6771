// The template's settings panel: its buttons fold out and back, and flip the template switches.
#include <gtest/gtest.h>

#include "art/sounds/Sounds.h"
#include "engine/storage/Prefs.h"
#include "presentation/hud/SettingsPanel.h"
#include "presentation/sound/SoundManager.h"
#include "tests/support/SceneWorld.h"

using VellTemplate::SettingsPanel;

namespace {

struct SettingsWorld {
  testsupport::SceneWorld world;
  SettingsPanel* panel = nullptr;
  VellTemplate::SoundManager* sounds = nullptr;

  SettingsWorld() {
    // Saved switches are global, so a value left by another test would change the starting state.
    engine::Prefs::DeleteAll();
    engine::SceneObject* manager = world.Make("SoundManager");
    // Inactive while it is assembled, so the manager's start-up finds the click entry already in
    // place when the object is activated.
    manager->SetActive(false);
    sounds = manager->AddComponent<VellTemplate::SoundManager>();
    sounds->sounds = {{"click", art::Sounds::Get("click"), 0.8f}};
    manager->SetActive(true);
    panel = world.Make("SettingsPanel")->AddComponent<SettingsPanel>();
    // Each tuple carries the addresses of two panel fields, so the loop body writes the new button
    // and its off mark straight into the panel.
    for (auto [name, button, mark] : {std::tuple{"sound", &panel->soundButton, &panel->soundOffMark},
                                      std::tuple{"vibration", &panel->vibrationButton, &panel->vibrationOffMark}}) {
      engine::SceneObject* object = world.Make(name, &panel->GetTransform());
      *button = &engine::ui::RectTransform::Of(*object);
      *mark = world.Make(std::string(name) + ".off", &object->transform);
    }
    // Gives the panel its first frame, after which the buttons lie folded at scale 0.
    world.Frames(1);
  }
  ~SettingsWorld() { engine::Prefs::DeleteAll(); }
  float Y(const engine::Ref<engine::ui::RectTransform>& button) const { return button->anchoredPosition.y; }
  float Scale(const engine::Ref<engine::ui::RectTransform>& button) const { return button->GetTransform().LocalScale().x; }
};

}  // namespace

TEST(SettingsPanel, TheButtonsUnfoldBelowTheSettingsButtonAndFoldBackBehindIt) {
  SettingsWorld w;
  EXPECT_EQ(w.Scale(w.panel->soundButton), 0) << "folded at rest";
  w.panel->OnPressSettings();
  w.world.Frames(20);
  // Buttons stack downwards in order, the first one spacing below and the second two; 20 frames
  // are a third of a second.
  EXPECT_FLOAT_EQ(w.Y(w.panel->soundButton), -SettingsPanel::kButtonSpacing);
  EXPECT_FLOAT_EQ(w.Y(w.panel->vibrationButton), -2 * SettingsPanel::kButtonSpacing);
  EXPECT_FLOAT_EQ(w.Scale(w.panel->vibrationButton), 1);
  w.panel->OnPressSettings();
  w.world.Frames(20);
  EXPECT_FLOAT_EQ(w.Y(w.panel->vibrationButton), 0);
  EXPECT_FLOAT_EQ(w.Scale(w.panel->soundButton), 0);
}

TEST(SettingsPanel, TheSwitchesFlipSaveAndMuteTheRegistry) {
  SettingsWorld w;
  // The fixture gave this entry a clip and a volume but no source; the manager supplies it, and
  // muting shows in its volume.
  const auto& click = *w.sounds->sounds[0].source;
  EXPECT_FALSE(w.panel->soundOffMark->ActiveSelf());
  w.panel->OnPressSound();
  // The fallback is the opposite of the expected value, so a switch that was never saved would
  // fail here as well.
  EXPECT_EQ(engine::Prefs::GetInt("sound", 1), 0);
  EXPECT_FLOAT_EQ(click.Volume(), 0) << "muted";
  EXPECT_TRUE(w.panel->soundOffMark->ActiveSelf());
  w.panel->OnPressSound();
  EXPECT_EQ(engine::Prefs::GetInt("sound", 0), 1);
  EXPECT_FLOAT_EQ(click.Volume(), 0.8f) << "back at its own volume";

  w.panel->OnPressVibration();
  EXPECT_EQ(engine::Prefs::GetInt("vibration", 1), 0);
  EXPECT_TRUE(w.panel->vibrationOffMark->ActiveSelf());
  EXPECT_EQ(engine::Prefs::GetInt("sound", 0), 1) << "each button flips its own switch";
}
