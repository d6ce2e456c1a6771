#pragma once
// A one-scene engine with the HUD record (for the sound toggle) and, optionally, the sound
// manager with a registry of tone clips.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "presentation/hud/UIManager.h"
#include "presentation/sound/SoundManager.h"
#include "tests/support/Stepping.h"

namespace soundtest {

inline std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, double seconds) {
  const int rate = 8000;
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.2f * static_cast<float>(i));
  return engine::AudioClip::FromFloat(name, samples, 1, rate);
}

struct SoundWorld {
  std::unique_ptr<engine::Engine> engine;
  engine::Scene* scene = nullptr;
  VellTemplate::UIManager* ui = nullptr;
  VellTemplate::SoundManager* manager = nullptr;

  // `registry`: the manager's sounds; none: no manager at all.
  explicit SoundWorld(bool soundOn, std::vector<VellTemplate::Sound> registry = {}, bool withManager = true) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Prefs::DeleteAll();
    engine::Prefs::SetInt("isSoundOn", soundOn ? 1 : 0);
    engine = std::make_unique<engine::Engine>();
    engine->Scenes().Register(0, "Sound", [](engine::Scene&) {});
    engine->Scenes().LoadSceneNow(0);
    scene = engine->Scenes().ActiveScene();
    ui = scene->CreateObject("UIManager")->AddComponent<VellTemplate::UIManager>();
    if (withManager) {
      engine::SceneObject* object = scene->CreateObject("SoundManager");
      object->SetActive(false);
      manager = object->AddComponent<VellTemplate::SoundManager>();
      manager->sounds = std::move(registry);
      object->SetActive(true);
    }
    Frames(1);  // the HUD reads its settings
  }
  ~SoundWorld() { engine.reset(); }

  // Voices the backend is sounding now (the silent backend counts them).
  std::size_t Voices() { return engine->Service<engine::AudioSystem>().Backend().VoiceCount(); }
  void Frames(int n) { testsupport::StepFrames(*engine, n); }
};

}  // namespace soundtest
