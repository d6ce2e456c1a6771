#pragma once
// The guards' part of the game scene, from the scene data's "economy", "guards" and "bullets"
// sections: the UpgradeManager with its price and speed tables, the roster of guards at their
// posts (the first in play, the rest waiting), and the bullet pool with its template. It wires
// the start screen's upgrade and take buttons and labels, so it runs after the HUD is built.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

class Bullet;
class DataNode;
class Guard;
class UpgradeManager;

struct GuardPost {
  glm::vec3 position{0};
  glm::vec3 rotation{0};  // Euler degrees; 0 faces up the field
  int health = 3;
  float sensorRadius = 14;
};

void BuildGuards(engine::Scene& scene, const DataNode& data);

// One rifleman at its post: the "Guard" contact box, the rig and clips, the sensor, the muzzle
// flash with the shot's sound, the death effect. Active; the caller decides who waits.
Guard* MakeGuard(engine::Scene& scene, const std::string& name, const GuardPost& post);
// One bullet: the look, a small trigger ball tagged "Bullet", the hit effect. Active, at the root.
Bullet* MakeBullet(engine::Scene& scene);
// The "economy" section into the manager's tables, checked (a bad table is reported and fixed).
void ReadEconomy(UpgradeManager& manager, const DataNode& economy);
