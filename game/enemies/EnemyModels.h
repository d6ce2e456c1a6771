#pragma once
// EnemyModels: the look of every enemy kind, in one place so that the art can be swapped here
// alone: the model's object tree (renderers on rig parts named "body", "head", "armL", "armR",
// "legL", "legR"), its effects and sounds, and the animation controller whose clips "run",
// "attack-0", "attack-1", "leap", "fall", "die" and "roar" raise the enemy's events
// (AttackEvent, DeathEvent, JumpEndEvent, RoarEvent, RoarEndEvent, BossWalkEvent with the
// stepping foot's sideways offset, GiantDeathEvent).
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class AnimatorController;
class AudioClip;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

struct EnemyModel {
  engine::MeshRenderer* body = nullptr;  // the main renderer: its material fades at death
  std::vector<engine::SceneObject*> bulletPoints;
};

class EnemyModels {
 public:
  // Builds the model of the named kind under `root` (an unknown name gets the basic look).
  static EnemyModel Build(std::string_view model, engine::Scene& scene, engine::Transform& root);
  // Shared by every enemy of its family; the boss's clips walk slowly and shake the ground.
  static std::shared_ptr<const engine::AnimatorController> Controller(bool boss);
  // A one-shot effect under `parent`, inactive when `startActive` is false.
  static engine::ParticleSystem* Effect(std::string_view name, engine::Scene& scene, engine::Transform& parent,
                                        glm::vec4 color, bool startActive);
  // The sound of that name, or nullptr while the game has none (the source is then left out).
  static std::shared_ptr<const engine::AudioClip> Sound(std::string_view name);
};
