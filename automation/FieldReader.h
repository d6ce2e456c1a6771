#pragma once
// FieldReader: reads the inspectable fields components declare (Component::Inspect), for the
// script runner's paths, `dump`, the state hash and the window's debug overlay.
//
// Components declare their fields once, in Inspect (see engine/core/Inspector.h):
//   GM_INSPECT(inspector, _killedEnemyAmount, obstacleType, enemyList);
// which reads a number, an enumeration by its member's name, and a list by its length.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
class Component;
class Engine;
class SceneObject;
}  // namespace engine

namespace automation {

struct Field {
  std::string name;
  engine::Value value;
};

class FieldReader {
 public:
  // In declaration order.
  static std::vector<Field> Read(const engine::Component& component);
  static const Field* Find(const std::vector<Field>& fields, std::string_view name);
  // The one field's value, without collecting the others; nothing when it is not declared.
  static std::optional<engine::Value> Value(const engine::Component& component, std::string_view name);

  // Live components whose class is `className`, in creation order.
  static std::vector<engine::Component*> Instances(const engine::Engine& engine, std::string_view className);
  // Whether any component of that class exists, live or not.
  static bool ClassExists(const engine::Engine& engine, std::string_view className);

  // "Class.field = value" for each field of each component of the object: the debug overlay.
  static std::vector<std::string> Lines(const engine::SceneObject& object);
  // JSON of every live component (or those of one class), by class, in creation order:
  // {"Class": [{"object": "name", "fields": {...}}, ...], ...}
  static std::string DumpJson(const engine::Engine& engine, std::string_view className = {});
};

}  // namespace automation
