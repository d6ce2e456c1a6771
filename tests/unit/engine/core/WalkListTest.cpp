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

// Removals outside walks close their holes in batches: every later removal must still find its
// own entry, and an entry listed again goes to the end.
TEST(WalkList, ManyRemovalsOutsideWalksKeepTheOrderAndFindTheirEntries) {
  std::vector<Item> items;
  for (int i = 0; i < 10; ++i) items.push_back({std::to_string(i)});
  engine::WalkList<Item> list;
  for (Item& item : items) list.Add(item);
  for (int i : {0, 2, 4, 6, 8, 9}) list.Remove(items[i]);  // past half the list: the holes close midway
  list.Remove(items[0]);                                    // no longer listed: nothing happens
  list.Add(items[2]);
  list.Add(items[5]);  // still listed: keeps its place
  EXPECT_EQ(list.Count(), 5u);
  EXPECT_EQ(Walked(list), (std::vector<std::string>{"1", "3", "5", "7", "2"}));
  list.Remove(items[7]);
  list.Remove(items[1]);
  EXPECT_EQ(Walked(list), (std::vector<std::string>{"3", "5", "2"}));
}
