#pragma once
// Object: anything a Ref<T> can point at (scene objects and components). Each live object
// holds a slot in one registry; a slot's generation changes when its object dies, so a
// stale handle never reaches a new occupant of the same slot.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is "no object"
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object;

namespace detail {
// The registry's slots, by index: the generations apart from the objects, so that the check a
// Ref makes on every use reads four bytes a slot (a horde's tens of thousands of objects stay
// in cache). Empty until the first object is made; slot 0 stays empty.
struct ObjectSlots {
  std::vector<std::uint32_t> generations;
  std::vector<Object*> objects;
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t live = 0;
};
inline ObjectSlots g_objectSlots;
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return _id; }

  // Whether the object with this id still lives.
  static bool IsAlive(ObjectId id) {
    const detail::ObjectSlots& slots = detail::g_objectSlots;
    return id.index != 0 && id.index < slots.generations.size() && slots.generations[id.index] == id.generation;
  }
  // The live object with this id, or nullptr.
  static Object* Find(ObjectId id) { return IsAlive(id) ? detail::g_objectSlots.objects[id.index] : nullptr; }
  static std::uint32_t LiveCount() { return detail::g_objectSlots.live; }

 private:
  ObjectId _id;
};

}  // namespace engine
