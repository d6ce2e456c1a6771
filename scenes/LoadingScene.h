#pragma once
// The loading scene (build index 0): the long-lived managers, the loading bar, the language
// choice and the start-up services; it hands over to the game scene (build index 1).
namespace engine {
class Scene;
}

inline constexpr int kLoadingSceneIndex = 0;

void BuildLoadingScene(engine::Scene& scene);

// The long-lived managers that do not exist yet (DataManager before GameManager, then
// DelayManager), for runs that start straight in the game scene.
void EnsureLongLivedManagers(engine::Scene& scene);
