#pragma once
// ShowcaseBuilder: the new-enemy screen's view. The showcase object carries a camera that draws
// into a texture (the picture inside the screen's ring) and one child per kind, each holding
// that kind's model on a small plinth, on its own layer, idling and turning slowly: the four
// the new-enemy screens announce, then the first kind and the giant for the almanac.
#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class DataNode;

// Fills `showcase` (children 0 to 3: the kinds the unlock screens announce, in order) and points
// the ring's picture, "unlockedEnemyView", at what its camera draws.
void BuildShowcase(engine::Scene& scene, engine::SceneObject& showcase, const DataNode& node);
// The kind each showcase child holds, in child order.
std::vector<std::string> ShowcaseKinds();
