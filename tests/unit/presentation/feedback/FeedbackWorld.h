#pragma once
// A 1080 x 1920 window with a canvas filling it and a camera over the ground: the stage the
// feedback's screen-following parts are tested on.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneWorld.h"

namespace feedbacktest {

struct FeedbackWorld {
  testsupport::SceneWorld world;
  engine::SceneObject* canvas = nullptr;
  engine::Camera* camera = nullptr;

  FeedbackWorld() {
    engine::Input::Install(world.engine);
    engine::Input::SetWindowSize({1080, 1920});
    canvas = world.Make("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::ui::RectTransform::Of(*canvas).Stretch();
    engine::SceneObject* eye = world.Make("MainCamera");
    eye->transform.SetPosition({0, 10, -10});
    eye->transform.SetEulerAngles({40, 0, 0});
    camera = eye->AddComponent<engine::Camera>();
    camera->isMain = true;
  }
  ~FeedbackWorld() { engine::Input::Reset(); }

  engine::ui::RectTransform* Rect(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true) {
    engine::SceneObject* object = world.Make(name, &(parent ? parent : canvas)->transform);
    object->SetActive(active);
    auto& rect = engine::ui::RectTransform::Of(*object);
    rect.sizeDelta = {100, 100};
    return &rect;
  }
  // Unscaled seconds in whole frames: the feedback runs on unscaled time.
  void Seconds(double s) {
    const double until = engine::Time::UnscaledTime() + s - 1e-6;
    while (engine::Time::UnscaledTime() < until) world.Frames();
  }
};

}  // namespace feedbacktest
