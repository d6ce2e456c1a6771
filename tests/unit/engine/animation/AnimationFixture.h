#pragma once
// A one-scene engine with a small rig (root "body", child "arm" with a nested "hand"), and a
// component that writes down the animation events it receives.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCount.h"
#include "tests/support/SceneWorld.h"

namespace animtest {

// Handles the methods it is told to; records "Method" or "Method(param)" for each.
class EventProbe : public engine::Component {
 public:
  EventProbe(std::vector<std::string>& journal, std::set<std::string> handles)
      : _journal(journal), _handles(std::move(handles)) {}
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override {
    if (!_handles.count(std::string(method))) return false;
    std::string entry(method);
    if (!args.empty()) {
      entry += '(';
      entry += FormatParam(std::get<double>(args[0]));
      entry += ')';
    }
    _journal.push_back(entry);
    if (onEvent) onEvent(std::string(method));
    return true;
  }
  std::function<void(const std::string&)> onEvent;

 private:
  static std::string FormatParam(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  std::vector<std::string>& _journal;
  std::set<std::string> _handles;
};

struct AnimWorld : testsupport::SceneWorld {
  engine::SceneObject* body = nullptr;
  engine::SceneObject* arm = nullptr;
  engine::SceneObject* hand = nullptr;

  AnimWorld() {
    body = Scene().CreateObject("body");
    arm = Scene().CreateObject("arm", &body->transform);
    hand = Scene().CreateObject("hand", &arm->transform);
    arm->transform.SetLocalPosition({1, 0, 0});
  }
  engine::Animator* AddAnimator(std::shared_ptr<engine::AnimatorController> controller, engine::SceneObject* on = nullptr) {
    auto* a = (on ? on : body)->AddComponent<engine::Animator>();
    a->SetController(std::move(controller));
    return a;
  }
  void Step(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds);
  }
};

using testsupport::Warnings;

}  // namespace animtest
