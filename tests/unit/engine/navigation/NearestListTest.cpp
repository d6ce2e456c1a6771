// The crowd's nearest-others list against the plain insertion it stands for (nearest first,
// found one by one), above all where distances tie: the same places in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/navigation/NearestList.h"

using engine::NearestList;

namespace {

struct Found {
  std::uint16_t place;
  float distanceSquared;
};

// One as near as another goes before it, unless it is as near as the last or farther: then it
// goes last, or nowhere in a full list.
std::vector<std::uint16_t> Inserted(const std::vector<Found>& found) {
  std::vector<Found> list;
  for (const Found& f : found) {
    if (!list.empty() && f.distanceSquared >= list.back().distanceSquared) {
      if (static_cast<int>(list.size()) < NearestList::kMost) list.push_back(f);
      continue;
    }
    auto at = list.begin();
    while (at != list.end() && f.distanceSquared > at->distanceSquared) ++at;
    list.insert(at, f);
    if (static_cast<int>(list.size()) > NearestList::kMost) list.pop_back();
  }
  std::vector<std::uint16_t> places;
  for (const Found& f : list) places.push_back(f.place);
  return places;
}

std::vector<std::uint16_t> Listed(const std::vector<Found>& found) {
  NearestList list;
  for (const Found& f : found) list.Add(f.place, f.distanceSquared);
  std::vector<std::uint16_t> places;
  for (int n = 0; n < list.Count(); ++n) places.push_back(list.Place(n));
  return places;
}

}  // namespace

TEST(NearestListTest, TiesGoBeforeAnEqualOneExceptTheLast) {
  struct Case {
    const char* name;
    std::vector<Found> found;
    std::vector<std::uint16_t> expected;
  };
  const Case cases[] = {
      {"nearest first", {{1, 4}, {2, 1}, {3, 9}, {4, 0}}, {4, 2, 1, 3}},
      {"as near as one in the middle: before it", {{1, 1}, {2, 4}, {3, 9}, {4, 4}}, {1, 4, 2, 3}},
      {"as near as the last: after it", {{1, 1}, {2, 4}, {3, 4}}, {1, 2, 3}},
      {"all on one spot", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
      {"full: as near as the last is left out", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 6}},
       {1, 2, 3, 4, 5, 6}},
      {"full: a nearer one pushes the last out", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 0}},
       {7, 1, 2, 3, 4, 5}},
      {"full of one distance: an equal one is left out", {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}},
       {1, 2, 3, 4, 5, 6}},
      {"full, ties at the end: an equal one goes before them",
       {{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 2}},
       {1, 7, 2, 3, 4, 5}},
      {"farthest of all", {{1, 1}, {2, std::numeric_limits<float>::infinity()}, {3, 1e30f}}, {1, 3, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Inserted(c.found), c.expected) << c.name;
    EXPECT_EQ(Listed(c.found), c.expected) << c.name;
  }
}

TEST(NearestListTest, MatchesThePlainInsertionOnManyTies) {
  std::mt19937 random(23);
  for (int trial = 0; trial < 20000; ++trial) {
    const int count = static_cast<int>(random() % 33);
    const int levels = 1 + static_cast<int>(random() % 8);  // few distances: many ties
    std::vector<Found> found;
    for (int k = 0; k < count; ++k) {
      const bool spread = random() % 4 == 0;
      const float d = spread ? static_cast<float>(random() % 100000) * 1e-3f : static_cast<float>(random() % levels) * 0.5f;
      found.push_back({static_cast<std::uint16_t>(k), d});
    }
    ASSERT_EQ(Listed(found), Inserted(found)) << "trial " << trial;
  }
}
