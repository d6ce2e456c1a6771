/*
 * Gives core tests an engine with one empty scene, and a component that records its lifecycle
 * calls. A test makes objects through TestWorld, adds Probes to them, steps frames and then reads
 * the journal or the counters.
 */
#pragma once
// A one-scene engine for core tests, and a component that writes down what happened to it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace coretest {

constexpr float kFrame = 1.0f / 60.0f;

struct TestWorld {
  engine::Engine engine;
  TestWorld() {
    engine::Log::SetEcho(false);
    // Clearing the log lets tests count lines from zero.
    engine::Log::Clear();
    engine.Scenes().Register(0, "Test", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow(0);
  }
  // Looked up on every call, so after a scene load Make creates objects in the new scene.
  engine::Scene& Scene() { return *engine.Scenes().ActiveScene(); }
  engine::SceneObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
    return Scene().CreateObject(name, parent);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
};

// Records each lifecycle call as "<name>.<call>" into a shared journal.
class Probe : public engine::Component {
 public:
  // Only a reference to the journal is kept, so declare the vector before the TestWorld; it is
  // then destroyed after it.
  Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    // Updates are counted, not journaled. The count rises before the callback, so onUpdate sees 1
    // on the first update.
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
