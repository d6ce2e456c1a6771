#pragma once
// A one-scene engine for tween tests, a component that holds values to tween, and a journal.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

constexpr float kFrame = 1.0f / 60.0f;

struct TweenWorld {
  engine::Engine engine;
  TweenWorld() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine.Scenes().Register(0, "Test", [](engine::Scene&) {});
    engine.Scenes().Register(1, "Other", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
  engine::SceneObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
    return Scene().CreateObject(name, parent);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
};

class Holder : public engine::Component {
 public:
  float value = 0;
  int writes = 0;
  void Set(float v) {
    value = v;
    ++writes;
  }
};

// A float tween on a Holder that counts its writes.
inline engine::Tween TweenValue(Holder& h, float to, float duration) {
  return engine::Tweens::Float(
      h, [&h] { return h.value; }, [&h](float v) { h.Set(v); }, to, duration);
}

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// "name@frame", frames counted from the engine's start.
inline void Note(const std::string& what) {
  Journal().push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
}

}  // namespace tweentest
