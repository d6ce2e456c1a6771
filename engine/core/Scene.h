#pragma once
// Scene: owns the scene objects of one loaded level or menu, in creation order. The engine
// also keeps one persistent scene for objects that survive loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int BuildIndex() const { return _buildIndex; }
  const std::string& Name() const { return _name; }

  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  // The first object with this name, active or not, in creation order; nullptr if none. Looked
  // up by name (the bot and scripts ask for screens by name among thousands of objects).
  SceneObject* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const {
    CloseGaps();
    return _objects;
  }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class SceneObject;

  // Takes an object out in constant time: its entry turns empty until the gaps are closed, so a
  // level's teardown of thousands of objects stays linear.
  std::unique_ptr<SceneObject> Take(SceneObject* object);
  void Adopt(std::unique_ptr<SceneObject> object);
  // Drops the empty entries (keeping the order) and renumbers the rest.
  void CloseGaps() const;
  // Closes the gaps once they are a good part of the list: a frame that frees one object does
  // not pay for a pass over all of them.
  void CloseManyGaps() const;
  // Each object is listed under its name while it belongs to this scene.
  void Index(SceneObject& object);
  void Unindex(SceneObject& object);
  void Rename(SceneObject& object, std::string name);

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  int _buildIndex;
  std::string _name;
  mutable std::vector<std::unique_ptr<SceneObject>> _objects;  // empty entries: taken out
  mutable std::size_t _gaps = 0;
  // The objects of each name, in no order (each knows its place in its list).
  std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> _byName;
};

}  // namespace engine
