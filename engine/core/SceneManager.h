#pragma once
// SceneManager: scenes registered by build index and built from code; one active scene at a
// time plus the persistent scene. A load requested during a frame happens at its end.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine;
class SceneObject;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder builder);
  bool IsRegistered(int buildIndex) const { return _builders.count(buildIndex) > 0; }
  int SceneCount() const { return static_cast<int>(_builders.size()); }

  // Loads at the end of the current frame (the last request wins). False: no such scene.
  bool LoadScene(int buildIndex);
  // Loads at once; for booting, outside a frame.
  bool LoadSceneNow(int buildIndex);

  Scene* ActiveScene() const { return _active.get(); }
  Scene& PersistentScene() { return _persistent; }
  // Moves a root object (and its subtree) to the persistent scene.
  void MarkPersistent(SceneObject& object);

  Event<Scene&> sceneLoaded;

  // Frame loop only.
  void ApplyPendingLoad();
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };

  Engine& _engine;
  std::map<int, Entry> _builders;
  std::unique_ptr<Scene> _active;
  Scene _persistent{-1, "Persistent"};
  std::optional<int> _pending;
};

}  // namespace engine
