/*
 * Creates the named effects in a running scene and steps frames to see that particles appear, that
 * one-shot effects die out and that looping ones go on. It also covers showing an effect again and
 * asking for an unknown name.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "art/models/Effects.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

using arttest::ArtTest;

namespace {
// An effect that keeps emitting must be listed here, or the test expects it to be over after 4 s.
const std::set<std::string> kLooping = {"burningGround", "fireTrail", "meteorRain", "freezeMist", "dragDust"};
}

// One-shot effects burst when shown and are over within a few seconds; looping ones keep going.
TEST_F(ArtTest, EffectsPlayWhenShownAndOneShotsEnd) {
  EXPECT_GE(art::Effects::Names().size(), 10u);
  for (const std::string& name : art::Effects::Names()) {
    engine::SceneObject* object = art::Effects::Create(name, Scene());
    auto* system = object->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr) << name;
    EXPECT_NE(system->material, nullptr) << name;
    if (!system->playOnEnable) system->Play();
    std::size_t most = 0;
    for (int i = 0; i < 30; ++i) {
      // The peak is kept because a short burst may have faded by the end of the half second.
      Frames(1);
      most = std::max(most, system->ParticleCount());
    }
    EXPECT_GT(most, 5u) << name << " showed next to nothing when shown";
    // With the 30 frames above this makes 240, or 4 s.
    Frames(210);
    if (kLooping.count(name)) {
      EXPECT_TRUE(system->IsEmitting()) << name;
      EXPECT_GT(system->ParticleCount(), 0u) << name;
    } else {
      EXPECT_FALSE(system->IsAlive()) << name << " is still going after 4 s";
    }
  }
}

TEST_F(ArtTest, EffectsCanBeShownAgainAndUnknownNamesAreReported) {
  engine::SceneObject* object = art::Effects::Create("explosion", Scene());
  auto* system = object->GetComponent<engine::ParticleSystem>();
  Frames(240);
  ASSERT_FALSE(system->IsAlive());
  // Switching the object off and on is what starts the finished effect again.
  object->SetActive(false);
  object->SetActive(true);
  Frames(2);
  EXPECT_GT(system->ParticleCount(), 0u);

  engine::ParticleSystem& other = *Scene().CreateObject("other")->AddComponent<engine::ParticleSystem>();
  other.emissionRate = 3;
  // An unknown name must leave the system's settings as they were, hence the rate set beforehand.
  EXPECT_FALSE(art::Effects::Configure("sparkles", other));
  EXPECT_FLOAT_EQ(other.emissionRate, 3);
  EXPECT_EQ(engine::Log::Count("no effect named \"sparkles\""), 1u);
}
