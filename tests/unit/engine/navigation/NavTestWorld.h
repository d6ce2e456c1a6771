/*
 * Sets up the scene that the navigation tests share and steps it frame by frame. Ground, Agent and
 * Box each create an object, place it and add one component, returning a pointer the test does not
 * delete. Nothing is built until frames run, so a test adds its objects first and then calls
 * Frames or FramesUntil.
 */
#pragma once
// A one-scene engine with a battlefield-sized ground, and helpers to place agents and obstacles.
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "tests/support/SceneWorld.h"

namespace navtest {

using testsupport::kFrame;

// Distance over the ground: height is left out, so a small offset in y does not count against an
// arrival.
inline float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct NavTestWorld : testsupport::SceneWorld {
  engine::NavigationWorld& World() { return engine.Service<engine::NavigationWorld>(); }

  engine::NavMeshSource* Ground(glm::vec3 size = {40, 0, 60}, glm::vec3 at = {0, 0, 0}) {
    engine::SceneObject* o = Scene().CreateObject("Ground");
    o->transform.SetPosition(at);
    auto* source = o->AddComponent<engine::NavMeshSource>();
    source->SetBox(size);
    return source;
  }

  engine::NavAgent* Agent(const std::string& name, glm::vec3 at) {
    engine::SceneObject* o = Scene().CreateObject(name);
    o->transform.SetPosition(at);
    return o->AddComponent<engine::NavAgent>();
  }

  engine::NavObstacle* Box(glm::vec3 at, glm::vec3 size) {
    engine::SceneObject* o = Scene().CreateObject("Obstacle");
    o->transform.SetPosition(at);
    auto* obstacle = o->AddComponent<engine::NavObstacle>();
    obstacle->SetSize(size);
    return obstacle;
  }

  // Frames until `done` holds (checked after each frame); -1 if it never did within `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit, const std::function<void()>& eachFrame = {}) {
    // Counting from 1 makes the result the number of frames run, so a result above 0 means
    // success. At least one frame runs even if `done` holds already, and `eachFrame` also sees the
    // last one.
    for (int i = 1; i <= limit; ++i) {
      engine.Frame(kFrame);
      if (eachFrame) eachFrame();
      if (done()) return i;
    }
    return -1;
  }
};

inline glm::vec3 At(const engine::NavAgent* agent) { return agent->GetTransform().Position(); }

}  // namespace navtest
