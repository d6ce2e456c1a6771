#pragma once
// Event<Args...>: listeners called in subscription order. A listener may subscribe or
// unsubscribe anything during an invoke; the change applies from the next invoke on, except
// that an unsubscribed listener is never called again. A listener tied to an owner object
// is dropped once that object has died.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerId Subscribe(Callback callback) { return Add(ObjectId{}, std::move(callback), false); }
  ListenerId Subscribe(const Object* owner, Callback callback) {
    return Add(owner ? owner->Id() : ObjectId{}, std::move(callback), owner != nullptr);
  }

  void Unsubscribe(ListenerId id) {
    for (auto& entry : _listeners)
      if (entry->id == id) entry->removed = true;
    Prune();
  }

  void Invoke(Args... args) {
    auto snapshot = _listeners;  // shared entries: a removal during the call is still seen
    for (auto& entry : snapshot) {
      if (entry->removed) continue;
      if (entry->owned && !Object::Find(entry->owner)) {
        entry->removed = true;
        continue;
      }
      entry->callback(args...);
    }
    Prune();
  }

  void Clear() {
    for (auto& entry : _listeners) entry->removed = true;
    _listeners.clear();
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& entry : _listeners)
      if (!entry->removed && (!entry->owned || Object::Find(entry->owner))) ++n;
    return n;
  }

 private:
  struct Entry {
    ListenerId id;
    ObjectId owner;
    bool owned;
    bool removed = false;
    Callback callback;
  };

  ListenerId Add(ObjectId owner, Callback callback, bool owned) {
    ListenerId id = ++_nextId;
    _listeners.push_back(std::make_shared<Entry>(Entry{id, owner, owned, false, std::move(callback)}));
    return id;
  }
  void Prune() {
    std::erase_if(_listeners, [](const auto& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> _listeners;
  ListenerId _nextId = 0;
};

}  // namespace engine
