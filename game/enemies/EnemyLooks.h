#pragma once
// EnemyLooks: where the enemies get their looks, so that the art is chosen in one place: the
// model of each kind (rigged parts, renderers, and an animator whose clips "run", "attack-0",
// "attack-1", "leap", "fall", "die" and "roar" raise the enemy's events AttackEvent,
// DeathEvent, JumpEndEvent, RoarEvent, RoarEndEvent, BossWalkEvent and GiantDeathEvent), its
// effects and its sounds. All of it comes from the game's art.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SceneObject;
}  // namespace engine

class EnemyLooks {
 public:
  // A new model of the kind (the giant's for a boss) at the origin, its animator set up.
  static engine::SceneObject* Build(std::string_view kind, bool boss, engine::Scene& scene);
  // The renderer that stands for the whole body (its material, visibility and fade).
  static engine::MeshRenderer* Body(const engine::SceneObject& model);
  static std::vector<engine::SceneObject*> BulletPoints(const engine::SceneObject& model);
  // An effect on a child of `parent`: one that plays only when told to, or when its object is
  // switched on (`playOnActivate`), which starts inactive.
  static engine::ParticleSystem* Effect(std::string_view name, engine::SceneObject& parent, bool playOnActivate);
  static std::shared_ptr<const engine::AudioClip> Sound(std::string_view name);
};
