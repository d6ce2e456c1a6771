#pragma once
// A component that writes down what happened to it, for the core tests' one-scene engine.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/SceneWorld.h"

namespace coretest {

using TestWorld = testsupport::SceneWorld;

// Records each lifecycle call as "<name>.<call>" into a shared journal.
class Probe : public engine::Component {
 public:
  Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int updates = 0;
  int fixedUpdates = 0;
  std::function<void()> onUpdate;

 private:
  void Note(const char* what) { _journal.push_back(_name + "." + what); }
  std::vector<std::string>& _journal;
  std::string _name;
};

}  // namespace coretest
