#pragma once
// Rig: the named parts of a scene object's hierarchy that clips move, with the rest pose each
// had when it was bound. A part is the first descendant (depth first, in sibling order) with
// that name; the root itself is never a part, since tweens and agents move it. What a pose's
// write reads (object, rest pose) lies in one array, the names apart: a horde's writes walk
// 56 bytes a part instead of 88.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Transform;

class Rig {
 public:
  struct Part {
    Ref<SceneObject> object{};  // empty when no such descendant was found
    glm::vec3 restPosition{0};
    glm::quat restRotation{1, 0, 0, 0};
    glm::vec3 restScale{1};
  };

  // Finds each named part under root and records its current local placement as its rest.
  // Returns the names that were not found.
  std::vector<std::string> Bind(const Transform& root, const std::vector<std::string>& names);
  // Puts every bound part back to its rest pose.
  void Restore() const;
  void Clear() {
    _parts.clear();
    _names.clear();
  }

  std::size_t PartCount() const { return _parts.size(); }
  const Part& GetPart(std::size_t index) const { return _parts[index]; }
  const std::string& PartName(std::size_t index) const { return _names[index]; }
  int PartIndex(std::string_view name) const;
  // The part's transform, or nullptr when it was not found or is gone.
  Transform* PartTransform(std::size_t index) const {
    SceneObject* object = _parts[index].object.Get();
    return object ? &object->transform : nullptr;
  }
  // Asks the memory for the parts' data, ahead of a write.
  void Prefetch() const;
  // Sets the part's local placement to its rest pose moved by the offset.
  void Apply(std::size_t index, const PartPose& offset) const;
  // The same, on the part's transform as PartTransform gave it.
  void Apply(Transform& part, std::size_t index, const PartPose& offset) const;

 private:
  static Transform* FindDescendant(const Transform& root, std::string_view name);

  std::vector<Part> _parts;
  std::vector<std::string> _names;  // by part
};

}  // namespace engine
