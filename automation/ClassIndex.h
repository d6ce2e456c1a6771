#pragma once
// ClassIndex: the components of each class a script names, kept between frames so that an
// `until` checked every frame neither walks every component of the game nor compares class
// names. New components are always the last of the engine's list, so only those added since
// the last lookup are read; members are held by id, so one that is gone simply drops out.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace automation {

class ClassIndex {
 public:
  // Live components of the class, in creation order (as FieldReader::Instances).
  std::vector<engine::Component*> Live(const engine::Engine& engine, std::string_view className);

 private:
  struct Entry {
    std::uint64_t registered = 0;  // the engine's count when last caught up
    std::vector<engine::ObjectId> members;
  };
  static void CatchUp(const engine::Engine& engine, std::string_view className, Entry& entry);

  std::unordered_map<std::string, Entry> _entries;
};

}  // namespace automation
