#pragma once
// Ditch: one marked spot of ground that the player digs open. The ground piece (`parent`)
// sinks, the spot swallows up to three enemies that walk in, and it closes again with a rise
// after the obstacle manager's respawn delay, or at once when the third has fallen. Rockets and
// lava rocks that land on a closed spot push a shallow crater into it that springs back.
//
// The spot's own object carries the box collider, layer "Ditch" and tag "Ditch" while closed;
// open, the collider shrinks to half size, turns into a trigger and the tag is "Untagged".
//
//   if (ditch->Dig()) energy->ChangeEnergy(-3);
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"

class ObstacleManager;
class RazorWire;
class SandBag;

class Ditch : public engine::Component {
 public:
  static constexpr int kCapacity = 3;
  static constexpr float kSinkDepth = -1;
  static constexpr float kSinkDuration = 0.25f;
  static constexpr float kRiseDuration = 0.4f;
  static constexpr float kOpenSize = 0.5f;
  static constexpr float kClosedSize = 1;
  static constexpr float kCraterDuration = 0.25f;
  static constexpr float kCraterHold = 4;
  // Used when there is no obstacle manager to ask.
  static constexpr float kDefaultRespawnDelay = 5;

  engine::Ref<SandBag> sandBag;
  engine::Ref<RazorWire> razorWire;
  engine::Ref<engine::SceneObject> obstacleControl;
  engine::Ref<engine::SceneObject> parent;

  // Opens the spot; false (and nothing changes) when it is open already or a linked sandbag
  // or razor wire stands on it.
  bool Dig();
  void IncreaseFellEnemyAmount();

  // Crater depth for a hit at squared distance d2 from the ground piece.
  static float CraterHeight(float d2);

  bool CanBeDigged() const { return _canBeDigged; }
  int FellEnemyAmount() const { return _fellEnemyAmount; }
  int FallingEnemyAmount() const { return _fallingEnemyAmount; }
  float RespawnElapsedTime() const { return _respawnElapsedTime; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void Rise(float delay);
  void Close();
  void SetColliderSize(float horizontal);
  void Crater(const engine::SceneObject& projectile);
  void EnemyEnters(engine::Collider& other);
  bool Blocked() const;
  float RespawnDelay() const;

  bool _canBeDigged = true;
  engine::Ref<ObstacleManager> _obstacleManager;
  int _fellEnemyAmount = 0;
  int _fallingEnemyAmount = 0;
  float _respawnElapsedTime = 0;
  engine::Ref<engine::BoxCollider> _col;
  engine::Tween _rocketHoleTween;
};
