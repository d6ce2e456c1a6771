#pragma once
// Methods: a component's table of scripted methods (`call Class.Method ARGS`, animation events),
// each named once. In the component's Invoke:
//   return engine::Methods(*this, method, args)
//              .On(GM_METHOD(GetShot), {.fallback = 1})
//              GM_METHODS(Activate, FindTarget, Roar)
//              .On("SpawnBoss", [this] { if (bossPrefab) SpawnBoss(); })
//          || Component::Invoke(method, args);
// The first entry whose name matches runs; the table is true when one did. Arguments come from
// outside and may be of any type or none; each is read by the parameter it fills:
//   a number (int, float, double): a finite number, clamped into the entry's NumberRule, else the
//     rule's fallback (so NaN, infinity, texts and missing ones never reach the method);
//   bool: true only for the boolean true;
//   a text (std::string_view, std::string): the text given, else "";
//   const std::vector<Value>&: all of them, for a method that reads its own.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/MacroList.h"
#include "engine/core/Value.h"

namespace engine {

class Component;

// How number arguments are read. The default range keeps every integer conversion defined.
struct NumberRule {
  double fallback = 0;  // used as it is, unclamped: NaN hands "no number" on to the method
  double min = -1e6;
  double max = 1e6;
};

namespace methods {

template <class>
inline constexpr bool kUnsupported = false;

template <class F>
struct Signature : Signature<decltype(&F::operator())> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...)> {
  using Parameters = std::tuple<P...>;
};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const> {
  using Parameters = std::tuple<P...>;
};

template <class P>
decltype(auto) Read(const std::vector<Value>& args, std::size_t index, const NumberRule& rule) {
  using T = std::remove_cvref_t<P>;
  const Value* arg = index < args.size() ? &args[index] : nullptr;
  if constexpr (std::is_same_v<T, std::vector<Value>>) {
    return (args);
  } else if constexpr (std::is_same_v<T, bool>) {
    const bool* b = arg ? std::get_if<bool>(arg) : nullptr;
    return b && *b;
  } else if constexpr (std::is_arithmetic_v<T>) {
    const double* d = arg ? std::get_if<double>(arg) : nullptr;
    const double number = d && std::isfinite(*d) ? std::clamp(*d, rule.min, rule.max) : rule.fallback;
    return static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, std::string>) {
    const std::string* s = arg ? std::get_if<std::string>(arg) : nullptr;
    return s ? T(*s) : T();
  } else {
    static_assert(kUnsupported<T>, "a scripted method's parameter must be a number, bool, text or the arguments");
  }
}

}  // namespace methods

class Methods {
 public:
  Methods(Component& self, std::string_view method, const std::vector<Value>& args)
      : _self(self), _method(method), _args(args) {}

  // A member function of the component, or any callable.
  template <class F>
  Methods& On(std::string_view name, F&& run, const NumberRule& rule = {}) {
    if (_found || name != _method) return *this;
    _found = true;
    using Parameters = typename methods::Signature<std::remove_cvref_t<F>>::Parameters;
    Call<Parameters>(std::forward<F>(run), rule, std::make_index_sequence<std::tuple_size_v<Parameters>>{});
    return *this;
  }

  explicit operator bool() const { return _found; }

 private:
  template <class Parameters, class F, std::size_t... I>
  void Call(F&& run, const NumberRule& rule, std::index_sequence<I...>) {
    if constexpr (std::is_member_function_pointer_v<std::remove_cvref_t<F>>) {
      using Class = typename MemberClass<std::remove_cvref_t<F>>::Type;
      (static_cast<Class&>(_self).*run)(methods::Read<std::tuple_element_t<I, Parameters>>(_args, I, rule)...);
    } else {
      run(methods::Read<std::tuple_element_t<I, Parameters>>(_args, I, rule)...);
    }
  }

  template <class M>
  struct MemberClass;
  template <class C, class R, class... P>
  struct MemberClass<R (C::*)(P...)> {
    using Type = C;
  };
  template <class C, class R, class... P>
  struct MemberClass<R (C::*)(P...) const> {
    using Type = const C;
  };

  Component& _self;
  std::string_view _method;
  const std::vector<Value>& _args;
  bool _found = false;
};

}  // namespace engine

// GM_METHOD(Name): the entry's name and member function, for On() with a NumberRule.
#define GM_METHOD(name) #name, &std::remove_pointer_t<decltype(this)>::name
// GM_METHODS(A, B, ...): one entry per member function, named after it.
#define GM_METHODS(...) GM_FOR_EACH(GM_METHODS_ENTRY, __VA_ARGS__)
#define GM_METHODS_ENTRY(name) .On(GM_METHOD(name))
