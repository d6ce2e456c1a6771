#pragma once
// The drawn obstacles' part of the game scene, from the scene data's "dragPlacement" section:
// a template of the sandbag and of the razor-wire segment (the art's model with its trigger
// volume, its behaviour, its ObstacleControl and an "ObstacleEffectArea" around it, kept out of
// play), the drag placement with its carrier, end point, dust, cursor and sound, the holders of
// the line being drawn, of standing segments ("EndGenerateItemsParent") and of removed ones, and
// the floor that the finger's ray lands on. Call it after the obstacle manager is built.
class DataNode;
class ObstacleManager;

namespace engine {
class Scene;
class SceneObject;
}

void BuildDragPlacement(engine::Scene& scene, const DataNode& node, ObstacleManager& obstacles);

// One segment template as the scene data tunes it ("sandBag" or "razorWire" of the section).
engine::SceneObject* BuildObstacleTemplate(engine::Scene& scene, const DataNode& node, bool razorWire);
