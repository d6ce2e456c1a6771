#pragma once
// Transform: where a scene object is. Local placement relative to the parent, world placement
// derived and cached. Axes: x right, y up, z forward (enemies come from larger z).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

class Transform {
 public:
  // Where this transform's local pose may come from without having been written yet (the
  // animator whose rig it is a part of). While a pose is due, the transform has it written
  // before its own placement is read or written, and before the world placement of anything
  // below it is read; Write() puts it on every transform that carries it and ends Due().
  class PendingPose {
   public:
    bool Due() const { return _due; }
    virtual void Write() = 0;
    // Asks the memory for what Write() reads, without reading it: a walk over a horde's parts
    // calls it a few parts ahead, so that a rig's scattered arrays arrive together.
    virtual void Prefetch() const {}

   protected:
    ~PendingPose() = default;
    bool _due = false;
  };

  explicit Transform(SceneObject& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return _owner; }

  // Only the pose's owner sets and clears it; nullptr for a transform no rig moves.
  void SetPendingPose(PendingPose* pose) { _pending = pose; }
  PendingPose* GetPendingPose() const { return _pending; }

  glm::vec3 LocalPosition() const {
    Settle();
    return _localPosition;
  }
  glm::quat LocalRotation() const {
    Settle();
    return _localRotation;
  }
  glm::vec3 LocalScale() const {
    Settle();
    return _localScale;
  }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat r);
  void SetLocalScale(glm::vec3 s);
  // All three at once, marking the subtree dirty once (a rig's pose sets every part each frame).
  void SetLocalPose(glm::vec3 p, glm::quat r, glm::vec3 s);
  glm::vec3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat r);
  // Both, marking the subtree once (an agent that walks and turns in the same frame).
  void SetPositionAndRotation(glm::vec3 p, glm::quat r);
  glm::vec3 EulerAngles() const;  // degrees
  void SetEulerAngles(glm::vec3 degrees);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  void LookAt(glm::vec3 worldPoint, glm::vec3 up = {0, 1, 0});
  void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1)); }
  glm::vec3 InverseTransformPoint(glm::vec3 world) const { return glm::vec3(WorldToLocal() * glm::vec4(world, 1)); }

  Transform* Parent() const { return _parent; }
  // Re-parents; by default the world placement stays as it was. nullptr makes it a root.
  void SetParent(Transform* parent, bool keepWorldPlacement = true);
  std::size_t ChildCount() const { return _children.size(); }
  Transform* Child(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return _children; }
  std::size_t SiblingIndex() const;
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

  // Changes each time the world placement may have changed (for caches such as colliders):
  // the latest change along the chain of parents, from one clock for every transform.
  std::uint64_t Version() const;

 private:
  // Writes a pending pose first: every read and write of the placement starts here.
  void Settle() const {
    if (_pending && _pending->Due()) [[unlikely]]
      WritePending();
  }
  void WritePending() const;
  void MarkDirty();
  void Detach();

  // What the walks up the chain read lies together: parent, pending pose, versions, local pose, world.
  SceneObject& _owner;
  Transform* _parent = nullptr;
  PendingPose* _pending = nullptr;
  std::uint64_t _changed = 0;               // clock tick of this transform's own last change
  mutable std::uint64_t _worldVersion = 0;  // the Version() that _world was made for
  glm::vec3 _localPosition{0};
  glm::quat _localRotation{1, 0, 0, 0};
  glm::vec3 _localScale{1};
  mutable glm::mat4 _world{1};
  std::vector<Transform*> _children;
};

// Euler angles in degrees, applied z, then x, then y (yaw last), as a level designer expects.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace engine
