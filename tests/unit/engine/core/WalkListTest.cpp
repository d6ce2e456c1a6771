#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/WalkList.h"

namespace {

struct Item {
  std::string name;
};

std::vector<std::string> Walked(engine::WalkList<Item>& list) {
  std::vector<std::string> names;
  list.Walk([&](Item& i) { names.push_back(i.name); });
  return names;
}

}  // namespace

TEST(WalkList, RemovalsDuringAWalkAreSkippedAndAdditionsWaitForTheNextWalk) {
  Item a{"a"}, b{"b"}, c{"c"}, d{"d"};
  engine::WalkList<Item> list;
  list.Add(a);
  list.Add(b);
  list.Add(c);
  list.Add(a);  // already listed: keeps its first place
  std::vector<std::string> seen;
  list.Walk([&](Item& i) {
    seen.push_back(i.name);
    if (i.name == "a") {
      list.Remove(a);
      list.Remove(c);
      list.Add(d);
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(Walked(list), (std::vector<std::string>{"b", "d"}));
}

TEST(WalkList, AWalkInsideAWalkKeepsTheOuterOnesPlaces) {
  Item a{"a"}, b{"b"}, c{"c"};
  engine::WalkList<Item> list;
  list.Add(a);
  list.Add(b);
  list.Add(c);
  std::vector<std::string> outer;
  list.Walk([&](Item& i) {
    outer.push_back(i.name);
    if (i.name == "a") {
      list.Remove(a);
      Walked(list);  // ends inside the outer walk: the hole must stay until the outer one ends
    }
  });
  EXPECT_EQ(outer, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Walked(list), (std::vector<std::string>{"b", "c"}));
}
