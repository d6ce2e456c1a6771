#pragma once
// The obstacles' part of the game scene, from the scene data's "obstacles", "energy", "ditches",
// "tutorial", "freeze" and "dragPlacement" sections: the play-area element that takes presses on
// the battlefield (under the HUD, so the buttons keep theirs), the energy store wired to the HUD's
// bar and label, the obstacle manager wired to the HUD's obstacle buttons and covers, the drawn
// sandbags and razor wire (DragPlacementBuilder.h), the grid of diggable spots in front of the
// base, the level-1 ditch tutorial on its own overlay, and the freeze: its wall of frost, sound,
// ice look, and the shattering and freeze lesson (FreezeController). Call it after the HUD.
#include <vector>

#include "art/models/StructureModels.h"

namespace engine {
class Scene;
}

class DataNode;

void BuildObstacles(engine::Scene& scene, const DataNode& data);
// Where the ground must be open for the spots' pits (the battlefield's model cuts them out).
std::vector<art::GroundHole> DitchHoles(const DataNode& data);
