#pragma once
// GameSceneWorld: the real game scene in a headless engine, as every game benchmark starts it
// (fresh preferences and log, a fixed random seed, the game scene loaded straight and given its
// first two frames), and the horde the frame benchmarks measure.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/SceneDrawList.h"

class Enemy;

namespace benchsupport {

inline constexpr float kFrame = 1.0f / 60.0f;

struct GameSceneOptions {
  int level = 2;  // level 1 pauses for its digging lesson
  std::uint32_t seed = 11;
  int guardsLevel = 0;      // above 0: every guard post manned at this level
  int energyLevel = 0;      // the energy regeneration upgrade's level
  bool phoneWindow = false;  // a 1080 x 1920 window, for screen points
  // Each frame ends with the render submission the window makes (the scene's and the UI's
  // draw lists, the GPU left out).
  bool submitRender = false;
};

class GameSceneWorld {
 public:
  explicit GameSceneWorld(const GameSceneOptions& options = {});
  ~GameSceneWorld();
  GameSceneWorld(const GameSceneWorld&) = delete;
  GameSceneWorld& operator=(const GameSceneWorld&) = delete;

  void Frames(int n);
  // The level runs, and the wall is too strong for any horde.
  void StartWithAStrongWall();
  // `size` enemies spawned at once (the spawner's own timing stopped), given two frames, and
  // made too tough for the guard's bullets: a horde that lives as long as the benchmark.
  std::vector<Enemy*> SpawnToughHorde(int size);
  // What a window's renderer builds on the CPU for the frame just run (the scene's and the UI's
  // draw lists, into drawList; no GPU).
  void Submit();

  std::unique_ptr<engine::Engine> engine;
  engine::SceneDrawList drawList;

 private:
  engine::RenderCollector _collector;
  engine::DrawList2D _ui;
  engine::HookId _renderHook = 0;
};

}  // namespace benchsupport
