#pragma once
// WalkList<T>: the registry a system walks once a frame (animators, audio sources, particle
// systems, trails). What a visited entry does may remove any entry, itself included: a removal
// leaves a hole that walks skip, so nothing moves under a walk in progress. Entries added
// during a walk wait for the next one.
//
// Adding and removing cost the same however long the list is (a scene of thousands of particle
// systems is built and torn down in linear time): each entry's place is looked up by address,
// and the holes are closed in one pass once the last walk ends, or outside walks once they are
// half the list.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class WalkList {
 public:
  // Listing an entry twice keeps the first place.
  void Add(T& item) {
    if (!_places.try_emplace(&item, _items.size()).second) return;
    _items.push_back(&item);
  }

  void Remove(T& item) {
    auto place = _places.find(&item);
    if (place == _places.end()) return;
    _items[place->second] = nullptr;
    _places.erase(place);
    ++_holes;
    if (_walks == 0 && 2 * _holes > _items.size()) CloseHoles();
  }

  // Calls visit(T&) for each entry listed when the walk began and not removed since, in the order added.
  template <class Visit>
  void Walk(Visit&& visit) {
    ++_walks;
    const std::size_t count = _items.size();
    for (std::size_t i = 0; i < count; ++i)
      if (T* item = _items[i]) visit(*item);
    if (--_walks == 0 && _holes > 0) CloseHoles();
  }

  // For visits that cannot change the list (tear-down, read-only checks).
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (T* item : _items)
      if (item) visit(*item);
  }

  std::size_t Count() const { return _items.size() - _holes; }

 private:
  void CloseHoles() {
    std::erase(_items, nullptr);
    for (std::size_t i = 0; i < _items.size(); ++i) _places[_items[i]] = i;
    _holes = 0;
  }

  std::vector<T*> _items;                      // null: removed, not closed up yet
  std::unordered_map<const T*, std::size_t> _places;  // each listed entry's index in _items
  std::size_t _holes = 0;
  int _walks = 0;  // walks in progress (a visit may start another)
};

}  // namespace engine
