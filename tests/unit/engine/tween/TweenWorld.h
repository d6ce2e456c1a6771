#pragma once
// An engine for tween tests, a component that holds values to tween, and a journal.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneWorld.h"

namespace tweentest {

using testsupport::kFrame;

// Two scenes, so tweens can be seen across a scene change.
struct TweenWorld : testsupport::SceneWorld {
  TweenWorld() : SceneWorld({"Test", "Other"}) {}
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
