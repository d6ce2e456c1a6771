#pragma once
// An engine with empty scenes registered at build indices 0, 1, ... and the first one loaded, a
// quiet log, and shorthands to make objects and run frames.
#include <initializer_list>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/support/Stepping.h"

namespace testsupport {

struct SceneWorld {
  engine::Engine engine;

  explicit SceneWorld(std::initializer_list<const char*> scenes = {"Test"}) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    int index = 0;
    for (const char* name : scenes) engine.Scenes().Register(index++, name, [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
  engine::SceneObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
    return Scene().CreateObject(name, parent);
  }
  void Frames(int n = 1) { StepFrames(engine, n); }
};

}  // namespace testsupport
