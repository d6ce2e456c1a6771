#pragma once
// Inspector: the visitor a component declares its inspectable fields to, once. The same
// declaration feeds the script runner's expressions, `dump`, and the window's debug overlay.
//
// In the component's Inspect, a member is named once, its field taking the member's name:
//   GM_INSPECT(inspector, health, _targetGuard, enemyList, obstacleType);
// and a field whose value is worked out, or named apart from its member, is given a name:
//   inspector.Field("velocity", glm::length(_velocity));
// Either way the value is shown the way scripts read it (see InspectedValue).
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/MacroList.h"
#include "engine/core/Value.h"

namespace engine {

template <class T>
Value InspectedValue(const T& value);

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void Field(std::string_view name, const Value& value) = 0;

  template <class T>
  Inspector& Field(std::string_view name, const T& value) {
    Field(name, InspectedValue(value));
    return *this;
  }
};

namespace inspected {

template <class>
inline constexpr bool kUnsupported = false;

// A referenced object shows as its scene object's name (what scripts find it by), a resource as its
// own name; nothing as "".
template <class T>
Value NameOfTarget(const T* target) {
  if (!target) return std::string();
  if constexpr (requires { target->GetSceneObject().Name(); })
    return std::string(target->GetSceneObject().Name());
  else if constexpr (requires { target->Name(); })
    return std::string(target->Name());
  else if constexpr (requires { target->name; })
    return std::string(target->name);
  else
    static_assert(kUnsupported<T>, "a pointer field needs its target's full type (include its header)");
}

}  // namespace inspected

// How a field's value reads in scripts: numbers and booleans as they are; an enumeration as its
// member's name, which its owner gives as `NameOf(value)` beside the enumeration; texts; a
// reference, pointer or handle to an object as that object's name; a tween or routine as whether
// it runs; an event as its listener count; a list as its length.
template <class T>
Value InspectedValue(const T& value) {
  if constexpr (std::is_same_v<T, Value>)
    return value;
  else if constexpr (std::is_same_v<T, bool>)
    return Value{value};
  else if constexpr (std::is_enum_v<T>)
    return Value{std::string(NameOf(value))};
  else if constexpr (std::is_arithmetic_v<T>)
    return Value{static_cast<double>(value)};
  else if constexpr (std::is_convertible_v<const T&, std::string_view>)
    return Value{std::string(std::string_view(value))};
  else if constexpr (std::is_pointer_v<T>)
    return inspected::NameOfTarget(static_cast<const std::remove_pointer_t<T>*>(value));
  else if constexpr (requires { value.get(); })  // shared_ptr, unique_ptr
    return inspected::NameOfTarget(value.get());
  else if constexpr (requires { value.Get(); })  // Ref
    return inspected::NameOfTarget(value.Get());
  else if constexpr (requires { value.IsActive(); })  // Tween
    return Value{static_cast<bool>(value.IsActive())};
  else if constexpr (requires { value.IsRunning(); })  // RoutineHandle
    return Value{static_cast<bool>(value.IsRunning())};
  else if constexpr (requires { value.ListenerCount(); })  // Event
    return Value{static_cast<double>(value.ListenerCount())};
  else if constexpr (requires { value.size(); })
    return Value{static_cast<double>(value.size())};
  else
    static_assert(inspected::kUnsupported<T>, "no inspected form for this field's type: give it one by name");
}

}  // namespace engine

// GM_INSPECT(inspector, member, ...): one field per member, named after it, in the order given.
// Members may be paths (`anchoredPosition.x` gives the field "anchoredPosition.x").
#define GM_INSPECT(inspector, ...) (inspector) GM_FOR_EACH(GM_INSPECT_FIELD, __VA_ARGS__)
#define GM_INSPECT_FIELD(member) .Field(#member, member)
