#pragma once
// EnemyTemplate: one enemy kind as a designer tunes it (health, damage, immunities, jump power,
// stop speeds, size) and the model it wears. Spawners clone kinds into scene objects with
// Instantiate; the clone carries an Enemy with these values and everything it drives.
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Scene;
}

class Enemy;

struct EnemyTemplate {
  std::string name = "BASIC";  // the kind's key; also names its clones
  std::string model = "BASIC";  // which model EnemyLooks builds
  bool isBoss = false;
  int maxHealth = 1;
  int damage = 1;
  float jumpPower = 2;
  float hardStopSpeed = 0;
  float smoothStopSpeed = 1;
  bool isImmuneToDitch = false;
  bool isImmuneToSandbag = false;
  bool isImmuneToRazorWire = false;
  bool isImmuneToFreeze = false;
  float scale = 1;          // on top of the model's own size
  float radius = 0.45f;     // the body's collider and the agent's width
  float height = 2;         // the body's collider, from the ground up

  // A new active copy in the scene's root at this place, its Enemy awake with this kind's values.
  Enemy* Instantiate(engine::Scene& scene, glm::vec3 at, glm::quat rotation) const;
};

using EnemyTemplateRef = std::shared_ptr<const EnemyTemplate>;
