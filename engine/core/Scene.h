#pragma once
// Scene: owns the scene objects of one loaded level or menu. The engine also keeps one
// persistent scene for objects that survive loads.
#include <memory>
#include <string>
#include <string_view>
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
  // The first object with this name, active or not, in creation order; nullptr if none.
  SceneObject* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }

 private:
  friend class Engine;
  friend class SceneManager;

  std::unique_ptr<SceneObject> Take(SceneObject* object);
  void Adopt(std::unique_ptr<SceneObject> object);

  int _buildIndex;
  std::string _name;
  std::vector<std::unique_ptr<SceneObject>> _objects;
};

}  // namespace engine
