/*
 * Checks when a sound request turns into a voice, for sounds played by name from the manager's
 * registry and for effects tied to an object being shown. SoundWorld supplies the scene, the HUD's
 * sound flag, the registry and, unless told otherwise, a manager; voices are counted after
 * stepping a frame. Two switches act separately: the stored template setting decides the volume of
 * the registry's sources, while isSoundOn decides whether an effect plays at all.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "presentation/sound/SoundEffect.h"
#include "presentation/sound/SoundManager.h"
#include "tests/unit/presentation/sound/SoundWorld.h"

using soundtest::SoundWorld;
using soundtest::Tone;
using VellTemplate::Sound;
using VellTemplate::SoundEffect;
using VellTemplate::SoundManager;
using VellTemplate::SoundPriority;

namespace {

// Two entries share the name "coin" but differ in clip and volume, so a test can tell which of
// them was chosen.
std::vector<Sound> Registry() {
  return {{"coin", Tone("coin-a", 0.5), 0.6f}, {"click", Tone("click", 0.2), 0.8f}, {"coin", Tone("coin-b", 0.5), 0.3f}};
}

}  // namespace

TEST(SoundManager, TheTemplateSoundSwitchMutesEveryRegistrySource) {
  for (bool templateSound : {true, false}) {
    // The world starts with an empty registry because the setting and the sounds must both be in
    // place before Construct creates the sources and sets their volumes.
    SoundWorld world(true, {});
    engine::Prefs::SetInt(SoundManager::kTemplateSoundKey, templateSound ? 1 : 2);  // only 1 is on
    world.manager->sounds = Registry();
    world.manager->Construct();
    for (const Sound& sound : world.manager->sounds) {
      ASSERT_TRUE(sound.source) << sound.name;
      EXPECT_FLOAT_EQ(sound.source->Volume(), templateSound ? sound.volume : 0.0f) << sound.name;
    }
    // Passing false gives the sources their registry volume, whatever the stored setting was: in
    // the second pass the first coin goes from 0 back to 0.6.
    world.manager->AllSound(false);
    EXPECT_FLOAT_EQ(world.manager->sounds[0].source->Volume(), 0.6f);
  }
}

TEST(SoundManager, PlaysTheFirstSoundOfANameAndNothingForAnUnknownOne) {
  SoundWorld world(true, Registry());
  world.manager->Play("coin");
  // Names are compared with their case, so "Coin" finds nothing; with the unknown name silent too,
  // a single voice remains.
  world.manager->Play("Coin");
  world.manager->Play("nothing");
  world.Frames(1);
  EXPECT_TRUE(world.manager->sounds[0].source->IsPlaying());
  EXPECT_FALSE(world.manager->sounds[2].source->IsPlaying());
  EXPECT_EQ(world.Voices(), 1u);
}

TEST(SoundManager, ThereIsOneManagerAcrossScenes) {
  SoundWorld world(true, Registry());
  // The Ref turns false once its component is destroyed, which a plain pointer could not show.
  engine::Ref<SoundManager> second(world.scene->CreateObject("SoundManager2")->AddComponent<SoundManager>());
  world.Frames(1);
  EXPECT_EQ(SoundManager::instance, world.manager);
  EXPECT_FALSE(second) << "the later copy removed itself";
}

// The sound toggle decides, with or without a manager to mix.
TEST(SoundEffect, SoundsEachTimeItsObjectIsShownWhileSoundIsOn) {
  for (bool withManager : {true, false}) {
    for (bool soundOn : {true, false}) {
      SoundWorld world(soundOn, {}, withManager);
      engine::SceneObject* burst = world.scene->CreateObject("burst");
      // Hiding the object first separates adding the effect from showing it, so the first sound
      // can only come from SetActive(true).
      burst->SetActive(false);
      SoundEffect* effect = SoundEffect::AddTo(*burst, Tone("burst", 0.3), SoundPriority::Crowd);
      EXPECT_EQ(world.Voices(), 0u) << "adding it is no showing";
      burst->SetActive(true);
      world.Frames(1);
      EXPECT_EQ(world.Voices(), soundOn ? 1u : 0u) << "manager " << withManager << ", sound " << soundOn;
      EXPECT_EQ(effect->LastPlayed(), soundOn);

      // Switching sound on later does not sound a showing that was silent.
      world.ui->isSoundOn = true;
      world.Frames(2);
      EXPECT_EQ(world.Voices(), soundOn ? 1u : 0u);

      world.Frames(30);  // the burst has ended
      burst->SetActive(false);
      // Hiding and showing again counts as a new showing. The earlier voice has run out by now, so
      // the one voice counted is the new one, whichever way the sound was set at first.
      burst->SetActive(true);
      world.Frames(1);
      EXPECT_EQ(world.Voices(), 1u) << "shown again with sound on";
    }
  }
}

TEST(SoundEffect, IsSilentBeforeTheHudHasReadItsSettings) {
  SoundWorld world(true);
  world.ui->isSoundOn = false;  // as between the HUD's creation and its first frame
  EXPECT_FALSE(SoundManager::PlayEffect(nullptr, SoundPriority::Player));
  engine::SceneObject* object = world.scene->CreateObject("dig");
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(Tone("dig", 0.2));
  EXPECT_FALSE(SoundManager::PlayEffect(source, SoundPriority::Player));
  world.ui->isSoundOn = true;
  // The source and priority are the same as in the refused call, so the flag alone made the
  // difference; even Player priority does not get past it.
  EXPECT_TRUE(SoundManager::PlayEffect(source, SoundPriority::Player));
}
