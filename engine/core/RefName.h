#pragma once
// NameOf: how inspectors show a reference to another object (its scene object's name, empty for
// none), so that scripts can find the object by the name they read.
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
std::string NameOf(const T* target) {
  if (!target) return "";
  if constexpr (std::is_base_of_v<SceneObject, T>)
    return target->Name();
  else
    return target->GetSceneObject().Name();
}

template <class T>
std::string NameOf(const Ref<T>& ref) {
  return NameOf(static_cast<const T*>(ref.Get()));
}

}  // namespace engine
