/*
 * Remembers, per class name, the ids of its components and how many components the engine had
 * registered at the last lookup. Live lets CatchUp add the newcomers, then resolves the ids
 * afresh, so no pointer is kept from one call to the next.
 */
#include "automation/ClassIndex.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace automation {

std::vector<engine::Component*> ClassIndex::Live(const engine::Engine& engine, std::string_view className) {
  auto found = _entries.find(std::string(className));
  if (found == _entries.end()) found = _entries.emplace(std::string(className), Entry{}).first;
  Entry& entry = found->second;
  CatchUp(engine, className, entry);
  std::vector<engine::Component*> live;
  // One pass prunes and collects: an id that no longer resolves is erased, while a disabled
  // component stays a member, since it can be enabled again, and is only left out of the result.
  std::erase_if(entry.members, [&](engine::ObjectId id) {
    auto* c = static_cast<engine::Component*>(engine::Object::Find(id));
    if (c && c->IsActiveAndEnabled()) live.push_back(c);
    return !c;
  });
  return live;
}

void ClassIndex::CatchUp(const engine::Engine& engine, std::string_view className, Entry& entry) {
  const std::uint64_t added = engine.ComponentsRegistered() - entry.registered;
  entry.registered = engine.ComponentsRegistered();
  if (added == 0) return;
  const auto& all = engine.Components();
  // With 120 registered and 100 seen before, the last 20 entries are read. A new entry starts from
  // 0 and reads the whole list; the cap stops the subtraction from wrapping when the list is
  // shorter than the number added.
  const std::size_t from = all.size() - std::min<std::size_t>(added, all.size());
  // The class's name is asked once per type met, not per component.
  std::vector<std::pair<std::type_index, bool>> types;
  for (std::size_t i = from; i < all.size(); ++i) {
    engine::Component* c = all[i];
    if (!c) continue;
    const std::type_index type(typeid(*c));
    auto known = std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.first == type; });
    if (known == types.end()) known = types.insert(types.end(), {type, c->TypeName() == className});
    // Some of the last entries may be older ones when new ones have gone already.
    if (known->second && std::find(entry.members.begin(), entry.members.end(), c->Id()) == entry.members.end())
      entry.members.push_back(c->Id());
  }
}

}  // namespace automation
