#pragma once
// Object: anything a Ref<T> can point at (scene objects and components). Each live object
// holds a slot in one registry; a slot's generation changes when its object dies, so a
// stale handle never reaches a new occupant of the same slot.
#include <cstdint>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is "no object"
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return _id; }

  // The live object with this id, or nullptr.
  static Object* Find(ObjectId id);
  static std::uint32_t LiveCount();

 private:
  ObjectId _id;
};

}  // namespace engine
