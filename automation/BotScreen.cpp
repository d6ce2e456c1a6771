/*
 * Turns object and class names into what a bot can see, asking the engine anew on each call. Label
 * text comes through the EngineContext, is stripped of tags and then scanned for a number; a
 * button's point comes from GameBridge. Ground places pack world x and z into a vec2, so its y is
 * the world's z, and OnScreen puts the height back between them.
 */
#include "automation/BotScreen.h"

#include <cctype>
#include <cstdlib>

#include "automation/GameBridge.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace automation {

// Without an engine the context answers object lookups with an error, and Text would return an
// empty string for every label.
BotScreen::BotScreen(engine::Engine& engine) : _engine(engine) { _context.SetEngine(&engine); }

bool BotScreen::Shown(const std::string& name) {
  const engine::SceneObject* object = _engine.FindObject(name);
  return object && object->ActiveInHierarchy();
}

std::optional<glm::vec2> BotScreen::Button(const std::string& name) {
  const ClickTarget target = GameBridge::FindClickTarget(_engine, name);
  if (!target.ok) return std::nullopt;
  return target.screen;
}

std::string BotScreen::Text(const std::string& name) {
  Operand operand;
  operand.kind = OperandKind::Object;
  operand.name = name;
  operand.property = ObjectProperty::Text;
  const Lookup text = _context.Read(operand);
  // A missing object and one without a text field both end as an empty string, which ParseNumber
  // turns into no number.
  if (text.status != LookupStatus::Ok) return {};
  const std::string* raw = std::get_if<std::string>(&text.value);
  return raw ? StripTags(*raw) : std::string{};
}

std::optional<double> BotScreen::Number(const std::string& name) { return ParseNumber(Text(name)); }

float BotScreen::Scale(const std::string& name) {
  const engine::SceneObject* object = _engine.FindObject(name);
  return object ? object->transform.LocalScale().x : 1.0f;
}

std::vector<BotScreen::SeenEnemy> BotScreen::Enemies() {
  std::vector<SeenEnemy> seen;
  for (engine::Component* component : _classes.Live(_engine, "Enemy")) {
    const glm::vec3 p = component->GetTransform().Position();
    seen.push_back({{p.x, p.z}, component->GetSceneObject().Name()});
  }
  return seen;
}

std::vector<glm::vec2> BotScreen::DigSpots() { return Places("Ditch"); }

std::vector<glm::vec2> BotScreen::Places(const char* className) {
  std::vector<glm::vec2> places;
  for (engine::Component* component : _classes.Live(_engine, className)) {
    const glm::vec3 p = component->GetTransform().Position();
    places.emplace_back(p.x, p.z);
  }
  return places;
}

std::optional<glm::vec2> BotScreen::OnScreen(glm::vec2 ground, float height) {
  glm::vec2 screen;
  std::string reason;
  if (!GameBridge::WorldToScreen({ground.x, height, ground.y}, screen, reason)) return std::nullopt;
  return screen;
}

std::string BotScreen::StripTags(const std::string& text) {
  std::string shown;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) shown += c;
  }
  return shown;
}

std::optional<double> BotScreen::ParseNumber(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // isdigit is undefined for negative values, which bytes of UTF-8 text can have as plain char,
    // hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    char* end = nullptr;
    double value = std::strtod(text.c_str() + i, &end);
    // strtod leaves end at the first character it did not use: for "Cost 1.2M" it reads 1.2 and
    // stops at M, which gives 1200000. At the end of the text that character is the terminating
    // null, so the value stays as read.
    switch (*end) {
      case 'K': value *= 1e3; break;
      case 'M': value *= 1e6; break;
      case 'B': value *= 1e9; break;
      case 'T': value *= 1e12; break;
      default: break;
    }
    return value;
  }
  return std::nullopt;
}

}  // namespace automation
