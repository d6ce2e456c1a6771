#pragma once
// The game scene (build index 1): the battlefield, the base, the level's spawners, the level
// flow and the HUD, built from assets/scenes/game.json. It also makes the long-lived managers
// that a run started straight in the game scene has not made yet.
namespace engine {
class Scene;
}

class DataNode;

inline constexpr int kGameSceneIndex = 1;

void BuildGameScene(engine::Scene& scene);
// The same from data already read (tests, tools).
void BuildGameScene(engine::Scene& scene, const DataNode& data);
