// The crowd's grid against the navigation library's own: the same ids in the same order for
// every query, on heaps loose and dense, spread over far more cells than entries, and with less
// room than the heap needs.
#include <DetourProximityGrid.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/navigation/NeighbourGrid.h"

using engine::NeighbourGrid;

namespace {

struct Heap {
  const char* name;
  int agents;
  float spread;  // half the side of the square they stand in
  int room;      // cell entries kept
  bool fills;    // most queries find more than the most asked for
};

struct Agent {
  float x, z, radius;
};

struct FreeGrid {
  void operator()(dtProximityGrid* grid) const { dtFreeProximityGrid(grid); }
};

constexpr float kCell = 1.8f;
constexpr int kMost = 32;

std::vector<Agent> Scatter(const Heap& heap, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> place(-heap.spread, heap.spread), radius(0.3f, 0.6f);
  std::vector<Agent> agents(static_cast<std::size_t>(heap.agents));
  for (Agent& a : agents) a = {place(random), place(random), radius(random)};
  // A few stand exactly on cell borders and on each other.
  for (std::size_t i = 0; i + 1 < agents.size(); i += 7) {
    agents[i].x = kCell * static_cast<float>(static_cast<int>(agents[i].x / kCell)) + agents[i].radius;
    agents[i + 1].x = agents[i].x;
    agents[i + 1].z = agents[i].z;
  }
  return agents;
}

TEST(NeighbourGridTest, HandsOutTheLibrarysIdsInItsOrder) {
  const Heap heaps[] = {
      {"loose", 300, 40, 4096, false},
      {"dense", 1000, 8, 4096, true},
      {"packed, room short", 1000, 6, 1500, true},
      {"far apart", 200, 5000, 1024, false},
      {"one", 1, 1, 64, false},
  };
  NeighbourGrid grid;
  for (const Heap& heap : heaps) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << heap.name << ", seed " << seed);
      const std::vector<Agent> agents = Scatter(heap, seed);
      std::unique_ptr<dtProximityGrid, FreeGrid> library(dtAllocProximityGrid());
      ASSERT_TRUE(library->init(heap.room, kCell));
      grid.Clear(kCell, heap.room);
      for (std::size_t k = 0; k < agents.size(); ++k) {
        const Agent& a = agents[k];
        const auto id = static_cast<std::uint16_t>(k);
        library->addItem(id, a.x - a.radius, a.z - a.radius, a.x + a.radius, a.z + a.radius);
        grid.Add(id, a.x - a.radius, a.z - a.radius, a.x + a.radius, a.z + a.radius);
      }
      grid.Build();
      int full = 0;
      for (std::size_t k = 0; k < agents.size(); ++k) {
        const Agent& a = agents[k];
        const float reach = a.radius * 3.5f;
        std::uint16_t expected[kMost], found[kMost];
        const int n = library->queryItems(a.x - reach, a.z - reach, a.x + reach, a.z + reach, expected, kMost);
        const int m = grid.Query(a.x - reach, a.z - reach, a.x + reach, a.z + reach, found, kMost);
        ASSERT_EQ(std::vector<std::uint16_t>(expected, expected + n), std::vector<std::uint16_t>(found, found + m))
            << "query round agent " << k;
        full += n == kMost;
      }
      // The dense heaps do fill the lists (the cut at the most asked for is compared too).
      if (heap.fills) {
        EXPECT_GT(full, heap.agents / 2);
      }
    }
  }
}

TEST(NeighbourGridTest, AnEmptyGridOrALimitOfNoneFindsNothing) {
  NeighbourGrid grid;
  std::uint16_t found[4];
  grid.Clear(kCell, 64);
  grid.Build();
  EXPECT_EQ(grid.Query(-10, -10, 10, 10, found, 4), 0);
  grid.Clear(kCell, 64);
  grid.Add(3, -1, -1, 1, 1);
  grid.Build();
  EXPECT_EQ(grid.Query(-10, -10, 10, 10, found, 0), 0);
  ASSERT_EQ(grid.Query(-10, -10, 10, 10, found, 4), 1);
  EXPECT_EQ(found[0], 3);
}

}  // namespace
