/*
 * Gives each new object a registry slot and an id, and on destruction frees the slot for reuse
 * under another generation.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {

Object::Object() {
  detail::ObjectSlots& r = detail::g_objectSlots;
  if (r.generations.empty()) {  // slot 0: index 0 means none
    r.generations.push_back(0);
    r.objects.push_back(nullptr);
  }
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.generations.size());
    r.generations.push_back(1);
    r.objects.push_back(nullptr);
  }
  r.objects[index] = this;
  _id = {index, r.generations[index]};
  ++r.live;
}

Object::~Object() {
  detail::ObjectSlots& r = detail::g_objectSlots;
  assert(r.objects[_id.index] == this);
  r.objects[_id.index] = nullptr;
  // An id of slot 5, generation 1 stops matching here; the slot's next occupant gets generation 2.
  ++r.generations[_id.index];
  r.freeSlots.push_back(_id.index);
  --r.live;
}

}  // namespace engine
