#pragma once
// UninitializedAllocator: a vector allocator whose resize() and emplace_back() leave an element
// of a trivial type as it is instead of zeroing it, for lists whose every element is written
// right after it is made (a frame's draw list is tens of thousands of them).
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class UninitializedAllocator : public std::allocator<T> {
 public:
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };

  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

}  // namespace engine
