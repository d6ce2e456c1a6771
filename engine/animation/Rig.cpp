/*
 * Ties part names to transforms below a root and poses them relative to the placement they had at
 * binding. Bind fills two parallel arrays, and the Apply overloads combine a part's stored rest
 * with an offset. Restore sends a default offset through the same path.
 */
#include "engine/animation/Rig.h"

#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"

namespace engine {

std::vector<std::string> Rig::Bind(const Transform& root, const std::vector<std::string>& names) {
  // The current placement becomes the new rest, so parts still posed by a clip should be restored
  // before binding again.
  Clear();
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    Part part;
    if (Transform* t = FindDescendant(root, name)) {
      part.object = &t->GetSceneObject();
      part.restPosition = t->LocalPosition();
      part.restRotation = t->LocalRotation();
      part.restScale = t->LocalScale();
    } else {
      missing.push_back(name);
    }
    // A name that was not found still takes a slot, so part i matches names[i]; Apply passes over
    // it.
    _parts.push_back(part);
    _names.push_back(name);
  }
  return missing;
}

void Rig::Restore() const {
  for (std::size_t i = 0; i < _parts.size(); ++i) Apply(i, {});
}

int Rig::PartIndex(std::string_view name) const {
  for (std::size_t i = 0; i < _parts.size(); ++i)
    if (_names[i] == name) return static_cast<int>(i);
  return -1;
}

void Rig::Prefetch() const { PrefetchRange(std::span(_parts)); }

void Rig::Apply(std::size_t index, const PartPose& offset) const {
  if (Transform* t = PartTransform(index)) Apply(*t, index, offset);
}

void Rig::Apply(Transform& t, std::size_t index, const PartPose& offset) const {
  const Part& part = _parts[index];
  // The rotation offset turns the part about its own rest axes. Scales multiply: rest 2 with
  // offset 1.5 gives 3.
  t.SetLocalPose(part.restPosition + offset.position, part.restRotation * offset.rotation, part.restScale * offset.scale);
}

Transform* Rig::FindDescendant(const Transform& root, std::string_view name) {
  for (Transform* child : root.Children()) {
    // A child is tested before its own descendants, and those before the next sibling.
    if (child->GetSceneObject().Name() == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace engine
