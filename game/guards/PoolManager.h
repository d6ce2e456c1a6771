#pragma once
// PoolManager: the guards' bullets, kept for reuse in a first-in, first-out queue. The queue is
// filled with bulletPoolCapacity idle bullets when the pool's first frame begins and grows by
// one copy of the template whenever a shot finds it empty; bullets are never destroyed.
#include <cstddef>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

class Bullet;

class PoolManager : public engine::Component {
 public:
  // Makes one bullet in the scene, at its root and active; the pool puts it away.
  using BulletTemplate = std::function<Bullet*(engine::Scene&)>;

  static inline PoolManager* Instance = nullptr;

  int bulletPoolCapacity = 10;
  BulletTemplate bulletPrefab;

  // The oldest idle bullet, active; a new copy when none is idle. Null without a template.
  Bullet* GetBulletFromPool();
  void LeaveBulletToPool(Bullet* bullet);
  void InitializeBulletPool();

  std::size_t IdleCount() const { return _bulletPool.size(); }
  // Every bullet this pool has made.
  std::size_t BulletCount() const { return _bullets.size(); }
  Bullet* Made(std::size_t index) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  Bullet* Clone();

  std::deque<engine::Ref<Bullet>> _bulletPool;
  std::vector<engine::Ref<Bullet>> _bullets;
  bool _warnedTemplate = false;
};
