#pragma once
// Ref<T>: a weak handle to a scene object or component. `if (ref)` asks "is it still alive";
// a destroyed object's refs turn empty at the end of the frame it was destroyed in.
#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _id(object ? static_cast<const Object*>(object)->Id() : ObjectId{}), _object(object) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : _id(other._id), _object(other._object) {}

  // The pointer is kept beside the id and handed out only while the id's generation holds:
  // a use reads the registry's generation, never the object's slot.
  T* Get() const { return Object::IsAlive(_id) ? _object : nullptr; }
  T* operator->() const {
    T* object = Get();
    assert(object && "dereferenced an empty Ref");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Object::IsAlive(_id); }

  ObjectId Id() const { return _id; }
  void Reset() { *this = Ref(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class>
  friend class Ref;

  ObjectId _id;
  T* _object = nullptr;
};

}  // namespace engine
