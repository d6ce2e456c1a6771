#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 means none
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  r.slots[index].object = this;
  _id = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = TheRegistry();
  Slot& slot = r.slots[_id.index];
  assert(slot.object == this);
  slot.object = nullptr;
  ++slot.generation;
  r.freeSlots.push_back(_id.index);
  --r.live;
}

Object* Object::Find(ObjectId id) {
  const Registry& r = TheRegistry();
  if (id.index == 0) return nullptr;                     // the empty handle
  if (id.index >= r.slots.size()) return nullptr;        // never handed out
  const Slot& slot = r.slots[id.index];
  if (slot.generation != id.generation) return nullptr;  // its object died; the slot moved on
  return slot.object;
}

std::uint32_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
