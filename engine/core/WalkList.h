#pragma once
// WalkList<T>: the registry a system walks once a frame (animators, audio sources, particle
// systems, trails). What a visited entry does may remove any entry, itself included: a removal
// during a walk leaves a hole that the walk skips and that is closed once the last walk ends,
// so nothing moves under a walk in progress. Entries added during a walk wait for the next one.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class WalkList {
 public:
  // Listing an entry twice keeps the first place.
  void Add(T& item) {
    if (std::find(_items.begin(), _items.end(), &item) == _items.end()) _items.push_back(&item);
  }

  void Remove(T& item) {
    auto it = std::find(_items.begin(), _items.end(), &item);
    if (it == _items.end()) return;
    if (_walks > 0) {
      *it = nullptr;
      _holes = true;
    } else {
      _items.erase(it);
    }
  }

  // Calls visit(T&) for each entry listed when the walk began and not removed since, in the order added.
  template <class Visit>
  void Walk(Visit&& visit) {
    ++_walks;
    const std::size_t count = _items.size();
    for (std::size_t i = 0; i < count; ++i)
      if (T* item = _items[i]) visit(*item);
    if (--_walks == 0 && _holes) {
      std::erase(_items, nullptr);
      _holes = false;
    }
  }

  // For visits that cannot change the list (tear-down, read-only checks).
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (T* item : _items)
      if (item) visit(*item);
  }

  std::size_t Count() const {
    return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), [](const T* item) { return item; }));
  }

 private:
  std::vector<T*> _items;  // null: removed during a walk
  int _walks = 0;          // walks in progress (a visit may start another)
  bool _holes = false;
};

}  // namespace engine
