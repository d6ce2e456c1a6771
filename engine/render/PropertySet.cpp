/*
 * Keeps at most one value per id in each list: Put overwrites an existing entry in place or
 * appends a new one, and Look scans from the front and returns a copy, or nullopt when the id is
 * absent.
 */
#include "engine/render/PropertySet.h"

namespace engine {
namespace {

template <class T>
void Put(std::vector<std::pair<PropertyId, T>>& list, PropertyId id, T value) {
  for (auto& [key, stored] : list)
    if (key == id) {
      stored = value;
      return;
    }
  list.emplace_back(id, value);
}

template <class T>
std::optional<T> Look(const std::vector<std::pair<PropertyId, T>>& list, PropertyId id) {
  for (const auto& [key, stored] : list)
    if (key == id) return stored;
  return std::nullopt;
}

}  // namespace

void PropertySet::SetFloat(PropertyId id, float value) { Put(_floats, id, value); }
void PropertySet::SetColor(PropertyId id, glm::vec4 value) { Put(_colors, id, value); }
void PropertySet::RemoveColor(PropertyId id) {
  std::erase_if(_colors, [id](const auto& entry) { return entry.first == id; });
}
std::optional<float> PropertySet::FindFloat(PropertyId id) const { return Look(_floats, id); }
std::optional<glm::vec4> PropertySet::FindColor(PropertyId id) const { return Look(_colors, id); }

// Clearing a vector keeps its capacity, so a set that is refilled need not allocate again.
void PropertySet::Clear() {
  _floats.clear();
  _colors.clear();
}

}  // namespace engine
