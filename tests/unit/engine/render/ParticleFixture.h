#pragma once
// A one-scene engine advanced at 60 frames a second, for particle systems and trails.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/SceneWorld.h"

namespace particletest {

using testsupport::kFrame;

struct ParticleWorld : testsupport::SceneWorld {
  ParticleWorld() { engine::Random::Seed(1); }
  engine::SceneObject* Make(const std::string& name, glm::vec3 position = glm::vec3(0)) {
    engine::SceneObject* o = Scene().CreateObject(name);
    o->transform.SetPosition(position);
    return o;
  }
  // A system that does nothing by itself: no steady emission, long-lived still particles.
  engine::ParticleSystem* QuietSystem(const std::string& name, glm::vec3 position = glm::vec3(0)) {
    auto* s = Make(name, position)->AddComponent<engine::ParticleSystem>();
    s->emissionRate = 0;
    s->startLifetime = engine::ParticleRange::Constant(100);
    s->startSpeed = engine::ParticleRange::Constant(0);
    return s;
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

}  // namespace particletest
