/*
 * Gives render tests an engine that is ready to step, with input installed, a window size set and
 * a scene loaded before the first object is added. Tests add objects and cameras, then call
 * Frame() to advance by a sixtieth of a second.
 */
#pragma once
// A running engine with one empty scene, for render tests: objects are added to Scene().
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace rendertest {

class RenderTestScene {
 public:
  RenderTestScene() {
    engine::Input::Install(engine);
    engine::Input::SetWindowSize({540, 960});
    engine.Scenes().Register(0, "Test", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
  engine::SceneObject* Add(const char* name) { return Scene().CreateObject(name); }
  engine::Camera* AddCamera(glm::vec3 position, glm::vec3 lookAt, bool main = true) {
    engine::SceneObject* o = Add("Camera");
    o->transform.SetPosition(position);
    // A target equal to the position gives no direction to look in, so the rotation is left alone.
    if (lookAt != position) o->transform.LookAt(lookAt);
    auto* camera = o->AddComponent<engine::Camera>();
    camera->isMain = main;
    return camera;
  }
  void Frame() { engine.Frame(1.0f / 60); }

  engine::Engine engine;
};

}  // namespace rendertest
