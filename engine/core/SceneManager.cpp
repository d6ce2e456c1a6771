/*
 * Maps build indexes to builders and holds one active scene beside a persistent one. LoadScene
 * only records a request; ApplyPendingLoad destroys the old scene's objects, builds the new scene
 * and then announces it. Objects marked persistent move out of the active scene, so a load does
 * not touch them.
 */
#include "engine/core/SceneManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  _builders[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    Log::Error("There is no scene with build index {}", buildIndex);
    return false;
  }
  // A second request before the load is applied replaces the first.
  _pending = buildIndex;
  return true;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (!LoadScene(buildIndex)) return false;
  ApplyPendingLoad();
  _engine.Compact();
  return true;
}

void SceneManager::ApplyPendingLoad() {
  if (!_pending) return;
  const int index = *_pending;
  // Cleared before building, so a load requested by the builder or a sceneLoaded listener stays
  // pending.
  _pending.reset();
  if (_active) {
    for (const auto& object : _active->Objects())
      if (!object->transform.Parent()) _engine.Destroy(object.get());
    // Runs while the old scene still exists; replacing _active below frees it.
    _engine.FlushDestroyed();
  }
  // A pause belongs to the scene that made it: the new one starts at full speed unless it pauses.
  Time::SetTimeScale(1);
  const Entry& entry = _builders.at(index);
  _active = std::make_unique<Scene>(index, entry.name);
  _engine.BeginBatch();
  entry.builder(*_active);
  _engine.EndBatch();
  sceneLoaded.Invoke(*_active);
}

void SceneManager::MarkPersistent(SceneObject& object) {
  if (object.transform.Parent()) {
    Log::Warning("Only a root object can survive scene loads: \"{}\" has a parent", object.Name());
    return;
  }
  if (&object.GetScene() == &_persistent) return;
  std::vector<SceneObject*> subtree{&object};
  // Indexed because the list grows as it is walked: a root with children B and C, and D under B,
  // yields root, B, C, D. Collecting finishes before any object changes scene.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform.Children()) subtree.push_back(&child->GetSceneObject());
  for (SceneObject* o : subtree) _persistent.Adopt(o->GetScene().Take(o));
}

void SceneManager::UnloadAll() {
  // The active scene is null until a first load.
  for (Scene* scene : {_active.get(), &_persistent}) {
    if (!scene) continue;
    for (const auto& object : scene->Objects())
      if (!object->transform.Parent()) _engine.Destroy(object.get());
  }
  _engine.FlushDestroyed();
  _active.reset();
}

}  // namespace engine
