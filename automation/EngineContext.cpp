/*
 * Resolves one operand at a time: Read picks the source by the operand's kind and hands object,
 * field and preference paths to their own readers. Component lookups use the ClassIndex, which is
 * reset whenever the engine is set because its counts belong to one engine. Missing means an
 * object or component is not there at the moment, Error that the path cannot be answered.
 */
#include "automation/EngineContext.h"

#include <fmt/format.h>

#include "automation/FieldReader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"

namespace automation {
namespace {

std::string FieldNames(const std::vector<Field>& fields) {
  if (fields.empty()) return "it declares none";
  std::string names = "its fields: ";
  for (std::size_t i = 0; i < fields.size(); ++i) names += (i ? ", " : "") + fields[i].name;
  return names;
}

// The value of the first component on the object that declares this field.
std::optional<engine::Value> ObjectField(const engine::SceneObject& object, std::string_view name) {
  for (const auto& c : object.Components()) {
    // A destroyed component can still be in the object's list; its fields must not answer for a
    // live one.
    if (c->IsDestroyed()) continue;
    const auto fields = FieldReader::Read(*c);
    if (const Field* f = FieldReader::Find(fields, name)) return f->value;
  }
  return std::nullopt;
}

}  // namespace

Lookup EngineContext::Read(const Operand& operand) {
  // Preferences, log counts and literals do not go through _engine, so they are answered before
  // the check for it.
  if (operand.kind == OperandKind::Pref) return ReadPref(operand.name);
  if (operand.kind == OperandKind::LogCount)
    return Lookup::Of(static_cast<double>(engine::Log::Count(operand.name)));
  if (operand.kind == OperandKind::Literal) return Lookup::Of(operand.literal);
  if (!_engine) return Lookup::Error("\"" + operand.source + "\" needs the game: boot first");
  switch (operand.kind) {
    case OperandKind::Time: return Lookup::Of(engine::Time::GameTime());
    case OperandKind::TimeScale: return Lookup::Of(static_cast<double>(engine::Time::TimeScale()));
    case OperandKind::Volume:
      return Lookup::Of(static_cast<double>(_engine->Service<engine::AudioSystem>().MasterVolume()));
    case OperandKind::Scene: {
      const engine::Scene* scene = _engine->Scenes().ActiveScene();
      return scene ? Lookup::Of(static_cast<double>(scene->BuildIndex())) : Lookup::Of({});
    }
    case OperandKind::Count:
      // No active component gives 0 here, where a field path of the same class would be Missing.
      return Lookup::Of(static_cast<double>(_classes.Live(*_engine, operand.className).size()));
    case OperandKind::Object: return ReadObject(operand);
    case OperandKind::Field: return ReadField(operand);
    default: return Lookup::Error("unknown path \"" + operand.source + "\"");
  }
}

engine::Component* EngineContext::FindInstance(const std::string& className, int index, Lookup& why) const {
  if (!_engine) {
    why = Lookup::Error("\"" + className + "\" needs the game: boot first");
    return nullptr;
  }
  const auto instances = _classes.Live(*_engine, className);
  // A negative index means the first instance; it is replaced before the cast, which would turn -1
  // into a huge number.
  const std::size_t at = index < 0 ? 0 : static_cast<std::size_t>(index);
  if (at < instances.size()) return instances[at];
  if (instances.empty()) {
    // Live leaves out inactive components, so the engine's whole list is searched before the
    // message doubts the class name.
    const bool known = FieldReader::ClassExists(*_engine, className);
    why = Lookup::Missing(fmt::format("no active component of class \"{}\"{}", className,
                                      known ? "" : " (none exists at all: is the class name right?)"));
  } else {
    why = Lookup::Missing(fmt::format("{}[{}] does not exist: there are {} active {}", className, index,
                                      instances.size(), className));
  }
  return nullptr;
}

Lookup EngineContext::ReadField(const Operand& operand) const {
  Lookup why;
  engine::Component* component = FindInstance(operand.className, operand.index, why);
  if (!component) return why;
  // A declared field comes first, so a component with its own field named x answers with that and
  // not with its position.
  if (auto value = FieldReader::Value(*component, operand.name)) return Lookup::Of(*value);
  if (operand.name == "x" || operand.name == "y" || operand.name == "z") {
    const glm::vec3 p = component->GetTransform().Position();
    const float v = operand.name == "x" ? p.x : operand.name == "y" ? p.y : p.z;
    return Lookup::Of(static_cast<double>(v));
  }
  return Lookup::Error(fmt::format("{} has no inspectable field \"{}\" ({})", operand.className, operand.name,
                                   FieldNames(FieldReader::Read(*component))));
}

Lookup EngineContext::ReadObject(const Operand& operand) const {
  // Read has already checked _engine, which this method uses without a test of its own.
  engine::SceneObject* object = _engine->FindObject(operand.name);
  if (!object) return Lookup::Missing("no scene object named \"" + operand.name + "\"");
  switch (operand.property) {
    case ObjectProperty::Active: return Lookup::Of(object->ActiveInHierarchy());
    case ObjectProperty::Scale: return Lookup::Of(static_cast<double>(object->transform.LocalScale().x));
    case ObjectProperty::Text:
    case ObjectProperty::Fill: break;
  }
  const bool text = operand.property == ObjectProperty::Text;
  // Text and fill come from the first component that declares a field of this name, so the object
  // needs no particular component class.
  const char* field = text ? "text" : "fillAmount";
  if (auto value = ObjectField(*object, field)) return Lookup::Of(*value);
  return Lookup::Error(fmt::format("the object \"{}\" has no {} (none of its components declares \"{}\")",
                                   operand.name, text ? "text" : "fill amount", field));
}

Lookup EngineContext::ReadPref(const std::string& key) {
  // The stored type picks the getter, and both kinds of number become double; type None gives an
  // empty value rather than Missing.
  switch (engine::Prefs::Store().TypeOf(key)) {
    case engine::PrefType::Int: return Lookup::Of(static_cast<double>(engine::Prefs::GetInt(key)));
    case engine::PrefType::Float: return Lookup::Of(static_cast<double>(engine::Prefs::GetFloat(key)));
    case engine::PrefType::None: break;
  }
  return Lookup::Of({});
}

}  // namespace automation
