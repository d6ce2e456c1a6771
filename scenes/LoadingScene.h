#pragma once
// The loading scene (build index 0): the long-lived managers, the loading bar, the language
// choice and the start-up services; it hands over to the game scene (build index 1).
#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

inline constexpr int kLoadingSceneIndex = 0;
// The loading screen's background; the game scene opens out of it.
inline constexpr glm::vec4 kLoadingBackgroundColor{0.09f, 0.10f, 0.12f, 1};

void BuildLoadingScene(engine::Scene& scene);

// The long-lived managers that do not exist yet (DataManager before GameManager, then
// DelayManager), for runs that start straight in the game scene.
void EnsureLongLivedManagers(engine::Scene& scene);
