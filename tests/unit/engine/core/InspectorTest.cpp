// Fields named once (GM_INSPECT) read the way scripts compare them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Inspector.h"
#include "engine/core/Routine.h"
#include "tests/support/SceneWorld.h"

namespace {

enum class Mood { Calm, Angry };
// Supplies the text an enum field reads as, so mood compares as "Angry" and not as a number.
std::string_view NameOf(Mood mood) { return mood == Mood::Calm ? "Calm" : "Angry"; }

// A shared pointer to a named object reads as that object's name, here "Moss".
struct Resource {
  std::string name;
};

// Holds one field of each kind the macro must turn into a value, plus one reported by hand. The
// defaults are chosen so that a field left out or misread shows up in the comparison.
class Watcher : public engine::Component {
 public:
  bool alert = true;
  int count = 3;
  float speed = 1.5f;
  Mood mood = Mood::Angry;
  std::string label = "north";
  engine::Ref<Watcher> buddy;
  // A null pointer reads as empty text, just like a reference to something destroyed.
  Watcher* missing = nullptr;
  engine::Ref<engine::SceneObject> anchor;
  std::shared_ptr<Resource> skin = std::make_shared<Resource>(Resource{"Moss"});
  // A list reads as its length, 4, and not as its contents.
  std::vector<int> marks{1, 2, 3, 4};
  // Reads as the number of listeners, 2 once the test has subscribed twice.
  engine::Event<> onAlarm;
  // No routine is started, so the handle reads as false.
  engine::RoutineHandle _patrol;
  glm::vec2 offset{2, -7};

  void Inspect(engine::Inspector& inspector) const override {
    // The order of these arguments is the order in which the fields arrive, and the tests rely on
    // it. A member path such as offset.y keeps its full spelling as the field's name.
    GM_INSPECT(inspector, alert, count, speed, mood, label, buddy, missing, anchor, skin, marks, onAlarm, _patrol,
               offset.y);
    inspector.Field("named", "by hand");
  }
};

class Recorder : public engine::Inspector {
 public:
  using engine::Inspector::Field;
  // Overriding one Field overload hides the others of the base, so the using line above brings
  // them back for callers that hold a Recorder.
  void Field(std::string_view name, const engine::Value& value) override { fields.emplace_back(name, value); }
  std::vector<std::pair<std::string, engine::Value>> fields;
};

std::vector<std::pair<std::string, engine::Value>> Read(const engine::Component& c) {
  Recorder recorder;
  c.Inspect(recorder);
  return recorder.fields;
}

using V = engine::Value;

TEST(Inspector, EachMemberReadsAsScriptsCompareItInDeclarationOrder) {
  testsupport::SceneWorld w;
  auto* watcher = w.Make("Watcher")->AddComponent<Watcher>();
  watcher->buddy = w.Make("Buddy")->AddComponent<Watcher>();
  watcher->anchor = w.Make("Anchor");
  watcher->onAlarm.Subscribe([] {});
  watcher->onAlarm.Subscribe([] {});
  // Numbers of every type here compare as double. 1.5 and -7 are exact in float, so plain equality
  // is enough.
  const std::vector<std::pair<std::string, engine::Value>> expected{
      {"alert", V{true}},        {"count", V{3.0}},         {"speed", V{1.5}},       {"mood", V{std::string("Angry")}},
      {"label", V{std::string("north")}},                   {"buddy", V{std::string("Buddy")}},
      {"missing", V{std::string()}},                        {"anchor", V{std::string("Anchor")}},
      {"skin", V{std::string("Moss")}},                     {"marks", V{4.0}},
      {"onAlarm", V{2.0}},       {"_patrol", V{false}},     {"offset.y", V{-7.0}},
      {"named", V{std::string("by hand")}}};
  EXPECT_EQ(Read(*watcher), expected);
}

TEST(Inspector, AReferenceToADestroyedObjectReadsAsNone) {
  testsupport::SceneWorld w;
  auto* watcher = w.Make("Watcher")->AddComponent<Watcher>();
  engine::SceneObject* buddy = w.Make("Buddy");
  watcher->buddy = buddy->AddComponent<Watcher>();
  watcher->anchor = buddy;
  engine::Destroy(buddy);
  // The objects are removed when the frame ends; before that the references would still read
  // "Buddy".
  w.Frames(1);
  const auto fields = Read(*watcher);
  // Positions follow the GM_INSPECT list counted from 0: buddy is 5 and anchor 7.
  EXPECT_EQ(fields[5].second, V{std::string()});
  EXPECT_EQ(fields[7].second, V{std::string()});
}

}  // namespace
