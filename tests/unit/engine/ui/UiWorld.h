/*
 * Gives UI tests a small world that moves only when told to: Canvas() and the element helpers
 * build the tree, Pointer() and Tap() queue input and step frames, and Draw() collects what would
 * be drawn without stepping one. Input and the log belong to no single world, so the constructor
 * clears the log and the destructor resets input; keep one UiWorld alive at a time.
 */
#pragma once
// A one-scene engine with the input queue installed first, a window size, and shorthands for
// building UI trees and pressing on them.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Stepping.h"

namespace uitest {

using testsupport::kFrame;

struct UiWorld {
  engine::Engine engine;

  explicit UiWorld(glm::vec2 window = {1080, 1920}) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Input::Install(engine);  // before the UI adds its input hook
    engine::Input::SetWindowSize(window);
    engine.Scenes().Register(0, "Test", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  // Runs before the engine member is destroyed, so input is reset while the engine still exists.
  ~UiWorld() { engine::Input::Reset(); }

  engine::ui::UiSystem& Ui() { return engine.Service<engine::ui::UiSystem>(); }

  engine::SceneObject* Canvas(const std::string& name = "Canvas", int sortOrder = 0) {
    engine::SceneObject* object = engine.Scenes().ActiveScene()->CreateObject(name);
    object->AddComponent<engine::ui::Canvas>()->sortOrder = sortOrder;
    return object;
  }

  // A rectangle with a point anchor (both anchors at `anchor`).
  engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent, glm::vec2 position,
                               glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
    engine::SceneObject* object = engine.Scenes().ActiveScene()->CreateObject(name, &parent->transform);
    auto& rect = engine::ui::RectTransform::Of(*object);
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    // With both anchors on one point, sizeDelta is the rectangle's own size.
    rect.sizeDelta = size;
    return object;
  }

  engine::SceneObject* FullScreen(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* object = engine.Scenes().ActiveScene()->CreateObject(name, &parent->transform);
    engine::ui::RectTransform::Of(*object).Stretch();
    return object;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Pointer(engine::PointerPhase phase, glm::vec2 at, int id = 0) {
    // The event only waits in the queue here; it takes the frame below to handle it.
    engine::Input::QueuePointer({phase, id, at});
    Frames();
  }
  // Press and release fall in separate frames, so a tap moves time on by two frames.
  void Tap(glm::vec2 at, int id = 0) {
    Pointer(engine::PointerPhase::Down, at, id);
    Pointer(engine::PointerPhase::Up, at, id);
  }
  engine::DrawList2D Draw() {
    engine::DrawList2D list;
    Ui().BuildDrawList(list);
    return list;
  }
};

}  // namespace uitest
