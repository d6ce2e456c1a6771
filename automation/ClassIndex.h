#pragma once
// ClassIndex: the components of each class a script names, kept between frames so that an
// `until` checked every frame neither walks every component of the game nor compares class
// names. The engine's list only grows at its end until something leaves it; the index then
// reads just the new entries, and starts over after a removal.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    const engine::Engine* engine = nullptr;
    std::uint64_t removals = 0;
    std::size_t scanned = 0;  // entries of the engine's list already looked at
    std::vector<engine::Component*> members;
  };
  static void CatchUp(const engine::Engine& engine, std::string_view className, Entry& entry);

  std::unordered_map<std::string, Entry> _entries;
};

}  // namespace automation
