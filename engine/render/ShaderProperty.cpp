/*
 * Interns property names in one process-wide table: a map leads from name to id and a deque from
 * id back to name, both guarded by one mutex. Id numbers a name when it first sees it, and the
 * built-in accessors look theirs up once and keep the result in a function static.
 */
#include "engine/render/ShaderProperty.h"

#include <mutex>
#include <unordered_map>
#include <deque>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<std::string, PropertyId> ids;
  std::deque<std::string> names{""};  // id 0 is no property; a deque keeps names in place as it grows
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

PropertyId ShaderProperty::Id(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // The candidate id is the deque's size, the very index the name gets on the next line: the first
  // name finds size 1 and becomes id 1.
  auto [it, added] = r.ids.try_emplace(std::string(name), static_cast<PropertyId>(r.names.size()));
  if (added) r.names.emplace_back(name);
  return it->second;
}

// The reference stays good after the lock is released, because names are neither removed nor
// changed.
const std::string& ShaderProperty::Name(PropertyId id) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (id <= 0 || static_cast<std::size_t>(id) >= r.names.size()) return r.names[0];
  return r.names[static_cast<std::size_t>(id)];
}

PropertyId ShaderProperty::Color() {
  static const PropertyId id = Id("_Color");
  return id;
}

PropertyId ShaderProperty::PassingtoColorA() {
  static const PropertyId id = Id("_PassingtoColorA");
  return id;
}

PropertyId ShaderProperty::PassingColor() {
  static const PropertyId id = Id("_PassingColor");
  return id;
}

PropertyId ShaderProperty::DissolveAmount() {
  static const PropertyId id = Id("_DissolveAmount");
  return id;
}

PropertyId ShaderProperty::DissolveEdgeColor() {
  static const PropertyId id = Id("_DissolveEdgeColor");
  return id;
}

}  // namespace engine
