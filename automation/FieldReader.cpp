/*
 * Gets at component fields by passing an Inspector to Component::Inspect, which reports each
 * declared field to it. Collector copies them all, Finder keeps one, and the text lines and JSON
 * are built on Read. Searches through the engine skip null entries; Instances and DumpJson want
 * active components, while ClassExists accepts one that is merely not destroyed.
 */
#include "automation/FieldReader.h"

#include <cmath>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "automation/text/ValueText.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace automation {
namespace {

class Collector : public engine::Inspector {
 public:
  // Inside the class, Field means the inspector's method, so the struct has to be written
  // automation::Field.
  explicit Collector(std::vector<automation::Field>& out) : _out(out) {}
  using engine::Inspector::Field;
  void Field(std::string_view name, const engine::Value& value) override {
    _out.push_back({std::string(name), value});
  }

 private:
  std::vector<automation::Field>& _out;
};

// Keeps the first field of that name and ignores the rest.
class Finder : public engine::Inspector {
 public:
  explicit Finder(std::string_view name) : _name(name) {}
  using engine::Inspector::Field;
  void Field(std::string_view name, const engine::Value& value) override {
    if (!found && name == _name) found = value;
  }
  std::optional<engine::Value> found;

 private:
  // Only a view: the string behind it must outlive the Finder, which Value creates and drops
  // within one call.
  std::string_view _name;
};

nlohmann::ordered_json ToJson(const engine::Value& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b;
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* d = std::get_if<double>(&value)) {
    if (!std::isfinite(*d)) return ValueText(value);  // JSON has no NaN or infinity
    // Whole numbers are written as integers, 3 and not 3.0; the bound keeps the cast well inside
    // long long, and 1e15 or more stays a double.
    if (*d == std::floor(*d) && std::abs(*d) < 1e15) return static_cast<long long>(*d);
    return *d;
  }
  return nullptr;
}

}  // namespace

std::vector<Field> FieldReader::Read(const engine::Component& component) {
  std::vector<Field> fields;
  Collector collector(fields);
  component.Inspect(collector);
  return fields;
}

// The result points into fields and is valid only while that vector is alive and unchanged.
const Field* FieldReader::Find(const std::vector<Field>& fields, std::string_view name) {
  for (const Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

std::optional<engine::Value> FieldReader::Value(const engine::Component& component, std::string_view name) {
  Finder finder(name);
  component.Inspect(finder);
  // found is a member, not a local variable, so without std::move it would be copied.
  return std::move(finder.found);
}

std::vector<engine::Component*> FieldReader::Instances(const engine::Engine& engine, std::string_view className) {
  // `until` asks this every frame: the name is looked up once per class met, not per component.
  std::vector<std::pair<std::type_index, bool>> matches;
  auto isClass = [&](const engine::Component& c) {
    const std::type_index type(typeid(c));
    for (const auto& [known, match] : matches)
      if (known == type) return match;
    matches.emplace_back(type, c.TypeName() == className);
    return matches.back().second;
  };
  std::vector<engine::Component*> found;
  for (engine::Component* c : engine.Components())
    if (c && c->IsActiveAndEnabled() && isClass(*c)) found.push_back(c);
  return found;
}

bool FieldReader::ClassExists(const engine::Engine& engine, std::string_view className) {
  for (engine::Component* c : engine.Components())
    if (c && !c->IsDestroyed() && c->TypeName() == className) return true;
  return false;
}

std::vector<std::string> FieldReader::Lines(const engine::SceneObject& object) {
  std::vector<std::string> lines;
  for (const auto& component : object.Components()) {
    if (component->IsDestroyed()) continue;
    const std::string prefix = std::string(component->TypeName()) + ".";
    for (const Field& f : Read(*component)) lines.push_back(prefix + f.name + " = " + ValueText(f.value));
  }
  return lines;
}

std::string FieldReader::DumpJson(const engine::Engine& engine, std::string_view className) {
  nlohmann::ordered_json dump = nlohmann::ordered_json::object();
  // A class asked for by name appears as an empty array even when it has no live component.
  if (!className.empty()) dump[std::string(className)] = nlohmann::ordered_json::array();
  for (engine::Component* c : engine.Components()) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!className.empty() && c->TypeName() != className) continue;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const Field& f : Read(*c)) fields[f.name] = ToJson(f.value);
    // A class met for the first time starts as null, which push_back turns into an array;
    // ordered_json keeps the classes in the order they were met.
    dump[std::string(c->TypeName())].push_back({{"object", c->GetSceneObject().Name()}, {"fields", fields}});
  }
  // With the replace handler, a string that is not valid UTF-8 gets replacement characters, where
  // the default would throw.
  return dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace automation
