#pragma once
// The enemies' part of the game scene, from the scene data's "battlefield", "allyBase",
// "enemyKinds", "enemySpawners" and "camera" sections: the walkable ground, the base with its
// wall and "Gate" volumes, the boss spawn point, the spawners with their kinds, the camera's
// views and the horde's sounds. It completes what the game scene has placed already (objects
// named "allyBase", "bossSpawnPoint", the LevelData's spawners, the main camera) and makes
// whatever is missing, so it also builds a battlefield on its own.
#include <map>
#include <memory>
#include <string>

#include "game/enemies/EnemyTemplate.h"

namespace engine {
class Scene;
}

class DataNode;

void BuildBattlefield(engine::Scene& scene, const DataNode& data);

// The "enemyKinds" section: each key a kind, each value its template values.
std::map<std::string, EnemyTemplateRef> ReadEnemyKinds(const DataNode& kinds);
