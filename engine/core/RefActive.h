#pragma once
// SetActive for a reference that may be empty: shows or hides the referenced object (a
// component's own scene object), and does nothing when the reference is not set.
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
void SetActive(const Ref<T>& ref, bool active) {
  T* target = ref.Get();
  if (!target) return;
  if constexpr (std::is_base_of_v<SceneObject, T>)
    target->SetActive(active);
  else
    target->GetSceneObject().SetActive(active);
}

}  // namespace engine
