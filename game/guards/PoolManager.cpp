/*
 * Keeps idle bullets in a queue and hands them out from the front. A shot takes a bullet with
 * GetBulletFromPool, which activates it, and LeaveBulletToPool deactivates it and puts it at the
 * back. New bullets all come from Clone, which also records them in a second list that keeps those
 * in flight reachable.
 */
#include "game/guards/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "game/guards/Bullet.h"

// The first pool to wake keeps the slot, and OnDestroy clears it only if this pool holds it.
void PoolManager::Awake() {
  if (!Instance) Instance = this;
}

void PoolManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PoolManager::Start() { InitializeBulletPool(); }

void PoolManager::InitializeBulletPool() {
  _bulletPool.clear();
  for (int i = 0; i < bulletPoolCapacity; ++i) {
    Bullet* bullet = Clone();
    // Without a working template each further try would fail too, so filling stops at the first
    // failure.
    if (!bullet) return;
    bullet->Deactivate();
    _bulletPool.emplace_back(bullet);
  }
}

// Returns null when no bullet can be made, and warns of that once per pool rather than at every
// shot.
Bullet* PoolManager::Clone() {
  if (!bulletPrefab) {
    if (!_warnedTemplate)
      engine::Log::Warning("PoolManager \"{}\": bulletPrefab is not set; no bullets can be made",
                           GetSceneObject().Name());
    _warnedTemplate = true;
    return nullptr;
  }
  Bullet* bullet = bulletPrefab(GetSceneObject().GetScene());
  if (bullet) {
    _bullets.emplace_back(bullet);
  } else if (!_warnedTemplate) {
    engine::Log::Warning("PoolManager \"{}\": bulletPrefab made no Bullet", GetSceneObject().Name());
    _warnedTemplate = true;
  }
  return bullet;
}

Bullet* PoolManager::GetBulletFromPool() {
  // Entries whose bullet was destroyed with its scene are dropped on the way.
  while (!_bulletPool.empty() && !_bulletPool.front()) _bulletPool.pop_front();
  if (_bulletPool.empty()) {
    Bullet* made = Clone();
    if (!made) return nullptr;
    // A new bullet passes through the queue so that both cases share the steps below. With 10 made
    // and all in flight, the next shot makes number 11, which later returns like the others.
    _bulletPool.emplace_back(made);
  }
  Bullet* bullet = _bulletPool.front().Get();
  _bulletPool.pop_front();
  bullet->Activate();
  return bullet;
}

// Hand a bullet back once per flight: a second entry in the queue would give the same bullet to
// two shots.
void PoolManager::LeaveBulletToPool(Bullet* bullet) {
  if (!bullet) return;
  bullet->Deactivate();
  _bulletPool.emplace_back(bullet);
}

Bullet* PoolManager::Made(std::size_t index) const { return index < _bullets.size() ? _bullets[index].Get() : nullptr; }

void PoolManager::Inspect(engine::Inspector& in) const {
  GM_INSPECT(in, bulletPoolCapacity).Field("bulletPrefab", bulletPrefab ? "Bullet" : "");
  GM_INSPECT(in, _bulletPool).Field("bullets", _bullets);
}

bool PoolManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(InitializeBulletPool, GetBulletFromPool)
         || Component::Invoke(method, args);
}
