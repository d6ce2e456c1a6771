#pragma once
// Lookups for the UI's per-frame walks. The UI's own final classes are found by exact type,
// which costs a pointer compare where a dynamic_cast walks the class tree.
#include <typeinfo>

#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

// The game links into one program, where each class has one type_info: its address tells the
// classes apart. (type_info's own == compares the mangled names whenever the addresses differ.)
template <class T>
bool IsExactly(const Component& c) {
  return &typeid(c) == &typeid(T);
}

template <class T>
T* FindExact(const SceneObject& object) {
  for (const auto& c : object.Components())
    if (IsExactly<T>(*c) && !c->IsDestroyed()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine::ui
