#include "automation/ClassIndex.h"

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
  for (engine::Component* c : entry.members)
    if (c->IsActiveAndEnabled()) live.push_back(c);
  return live;
}

void ClassIndex::CatchUp(const engine::Engine& engine, std::string_view className, Entry& entry) {
  if (entry.engine != &engine || entry.removals != engine.ComponentRemovals()) {
    entry = Entry{&engine, engine.ComponentRemovals(), 0, {}};
  }
  const auto& all = engine.Components();
  // The class's name is asked once per type met, not per component.
  std::vector<std::pair<std::type_index, bool>> types;
  for (; entry.scanned < all.size(); ++entry.scanned) {
    engine::Component* c = all[entry.scanned];
    if (!c) continue;
    const std::type_index type(typeid(*c));
    bool match = false;
    bool known = false;
    for (const auto& [seen, matches] : types)
      if (seen == type) {
        match = matches;
        known = true;
        break;
      }
    if (!known) {
      match = c->TypeName() == className;
      types.emplace_back(type, match);
    }
    if (match) entry.members.push_back(c);
  }
}

}  // namespace automation
