#include "automation/ClassIndex.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "tests/support/SceneWorld.h"

namespace {

class Crate : public engine::Component {};
class Barrel : public engine::Component {};

std::vector<std::string> Names(const std::vector<engine::Component*>& found) {
  std::vector<std::string> names;
  for (engine::Component* c : found) names.push_back(c->GetSceneObject().Name());
  return names;
}

}  // namespace

// The index is kept between frames: what it answers must follow every way the engine's
// components come, go, or stop and start, in creation order.
TEST(ClassIndex, FollowsComponentsThatComeGoAndSwitchOffBetweenLookups) {
  testsupport::SceneWorld world;
  automation::ClassIndex index;
  using List = std::vector<std::string>;
  world.Make("a")->AddComponent<Crate>();
  world.Make("barrel")->AddComponent<Barrel>();
  engine::SceneObject* b = world.Make("b");
  b->AddComponent<Crate>();
  world.Frames();
  EXPECT_EQ(Names(index.Live(world.engine, "Crate")), (List{"a", "b"}));
  EXPECT_EQ(Names(index.Live(world.engine, "Barrel")), (List{"barrel"}));

  world.Make("c")->AddComponent<Crate>();  // added after the last lookup
  world.Frames();
  EXPECT_EQ(Names(index.Live(world.engine, "Crate")), (List{"a", "b", "c"}));

  b->SetActive(false);
  EXPECT_EQ(Names(index.Live(world.engine, "Crate")), (List{"a", "c"}));
  b->SetActive(true);
  EXPECT_EQ(Names(index.Live(world.engine, "Crate")), (List{"a", "b", "c"}));

  world.engine.Destroy(b);  // gone for good: the index must not keep it
  world.Frames();
  world.Make("d")->AddComponent<Crate>();
  world.Frames();
  EXPECT_EQ(Names(index.Live(world.engine, "Crate")), (List{"a", "c", "d"}));
  EXPECT_TRUE(index.Live(world.engine, "Nothing").empty());
}
