/*
 * Lets a physics test place colliders in one call each, run steps, and compare what was heard with
 * a literal list. Box builds on Make and, when given a journal, adds a probe to the same object.
 * Several probes can share one journal, so its line order shows the callback order across objects.
 * Probes hold the journal by reference, so a test must declare it before the fixture to let it
 * outlive them.
 */
#pragma once
// A one-scene engine stepped one physics step per frame, and a component that writes down
// the trigger callbacks its object hears.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneWorld.h"

namespace physicstest {

using Journal = std::vector<std::string>;

// Records "<own object> enter|stay|exit <other object>".
class TriggerProbe : public engine::Component {
 public:
  explicit TriggerProbe(Journal& journal) : _journal(journal) {}
  // The line is written before onEnter runs, so the journal holds the enter even when the hook
  // destroys, moves or disables an object.
  void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); if (onEnter) onEnter(other); }
  void OnTriggerStay(engine::Collider& other) override { Note("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }

  std::function<void(engine::Collider&)> onEnter;

 private:
  void Note(const char* what, engine::Collider& other) {
    _journal.push_back(GetSceneObject().Name() + " " + what + " " + other.GetSceneObject().Name());
  }
  Journal& _journal;
};

struct PhysicsWorldFixture : testsupport::SceneWorld {
  engine::PhysicsWorld& World() { return engine.Service<engine::PhysicsWorld>(); }

  engine::SceneObject* Make(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
    engine::SceneObject* o = Scene().CreateObject(name, parent);
    o->transform.SetPosition(position);
    return o;
  }
  engine::BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                           Journal* journal = nullptr) {
    engine::SceneObject* o = Make(name, position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    // Without a journal the object gets no probe: others still record meeting it, but it writes no
    // lines of its own.
    if (journal) o->AddComponent<TriggerProbe>(*journal);
    return box;
  }
  // One frame that holds exactly one physics step.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(engine::Time::kFixedDeltaTime);
  }
};

}  // namespace physicstest
