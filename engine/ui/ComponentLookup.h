#pragma once
// Lookups for the UI's per-frame walks. The UI's own final classes are found by exact type,
// which costs a pointer compare where a dynamic_cast walks the class tree.
#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace engine::ui {

template <class T>
T* FindExact(const SceneObject& object) {
  for (const auto& c : object.Components())
    if (typeid(*c) == typeid(T) && !c->IsDestroyed()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine::ui
