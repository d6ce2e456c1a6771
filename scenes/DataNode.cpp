/*
 * Wraps parsed JSON in small nodes that hand out typed values, with a fallback for whatever is
 * absent or of the wrong kind. Parse puts the tree behind a shared pointer, and the nodes made by
 * the two index operators share that tree, the file name and the set of reported lines, so a child
 * outlives its parent node. A null value pointer stands for a missing value; indexing it gives
 * another missing node with a longer path, so a chain of lookups needs no checks in between. The
 * typed readers look at presence, kind and range, and pass what they refuse to Report.
 */
#include "scenes/DataNode.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

using nlohmann::json;

DataNode::DataNode(std::shared_ptr<const json> root, const json* value, std::string path,
                   std::shared_ptr<const std::string> file, std::shared_ptr<std::set<std::string>> reported)
    : _root(std::move(root)),
      _value(value),
      _path(std::move(path)),
      _file(std::move(file)),
      _reported(std::move(reported)) {}

std::optional<DataNode> DataNode::Parse(const std::string& text, const std::string& file) {
  // The false switches exceptions off: broken text comes back as a discarded value instead of a
  // throw.
  auto root = std::make_shared<json>(json::parse(text, nullptr, false));
  if (root->is_discarded()) {
    // Parse once more with exceptions to learn where the syntax breaks.
    // Also learns of a number too large for a double, which the library reports as out of range.
    std::string problem = "cannot be read";
    // parse_error derives from json::exception, so its handler has to stand first or the general
    // one would take the syntax errors too.
    try {
      json strict = json::parse(text);  // throws where the syntax breaks
      (void)strict;
    } catch (const json::parse_error& e) {
      problem = std::string("not valid JSON (") + e.what() + ")";
    } catch (const json::exception& e) {
      problem = std::string("cannot be read (") + e.what() + ")";
    }
    engine::Log::Error("{}: {}; the defaults are used", file, problem);
    return std::nullopt;
  }
  // Taken before root is moved from. The move hands over ownership only; the tree stays at the
  // same address, so this pointer remains valid.
  const json* value = root.get();
  return DataNode(std::move(root), value, "", std::make_shared<const std::string>(file),
                  std::make_shared<std::set<std::string>>());
}

// The name carries neither folder nor extension: "game" reads scenes/game.json, and messages call
// it assets/scenes/game.json.
std::optional<DataNode> DataNode::LoadScene(const std::string& name) {
  const std::string path = "scenes/" + name + ".json";
  std::string problem;
  auto text = engine::Resources::ReadText(path, problem);
  if (!text) {
    engine::Log::Error("assets/{}: {}; the defaults are used", path, problem);
    return std::nullopt;
  }
  return Parse(*text, "assets/" + path);
}

// The whole line is the key of the shared set, so one value with two different problems still
// gives two lines. The root's empty path is shown as "/".
void DataNode::Report(const std::string& problem) const {
  const std::string line = *_file + ": " + (_path.empty() ? "/" : _path) + ": " + problem;
  if (!_reported->insert(line).second) return;
  engine::Log::Warning(line);
}

bool DataNode::IsArray() const { return _value && _value->is_array(); }
bool DataNode::IsObject() const { return _value && _value->is_object(); }
// The library gives a lone number or text a size of 1; here only lists and objects have one.
std::size_t DataNode::Size() const { return _value && (_value->is_array() || _value->is_object()) ? _value->size() : 0; }
bool DataNode::Has(const std::string& key) const { return IsObject() && _value->contains(key); }

// The library's const lookup requires the key to exist, hence the Has test. The path grows even
// for a missing child, so a later report can name the place where the value was expected.
DataNode DataNode::operator[](const std::string& key) const {
  const json* child = Has(key) ? &(*_value)[key] : nullptr;
  return DataNode(_root, child, _path + "/" + key, _file, _reported);
}

DataNode DataNode::operator[](std::size_t index) const {
  const json* child = IsArray() && index < _value->size() ? &(*_value)[index] : nullptr;
  return DataNode(_root, child, _path + "/" + std::to_string(index), _file, _reported);
}

// A missing list is silently empty, while a value of another kind is reported. The nodes returned
// here always hold a value.
std::vector<DataNode> DataNode::Items() const {
  std::vector<DataNode> items;
  if (!_value) return items;
  if (!_value->is_array()) {
    Report("expected a list");
    return items;
  }
  for (std::size_t i = 0; i < _value->size(); ++i) items.push_back((*this)[i]);
  return items;
}

// The library keeps an object's keys sorted, so they come in alphabetical order, not in the order
// of the file.
std::vector<std::string> DataNode::Keys() const {
  std::vector<std::string> keys;
  if (IsObject())
    for (auto it = _value->begin(); it != _value->end(); ++it) keys.push_back(it.key());
  return keys;
}

// Reads through a double, so the range can be tested before the cast: converting a double that
// does not fit an int is undefined behaviour.
template <class T>
T DataNode::Number(T fallback, bool required) const {
  if (!_value) {
    if (required) Report(fmt::format("missing; using {}", fallback));
    return fallback;
  }
  if (!_value->is_number()) {
    Report(fmt::format("expected a number; using {}", fallback));
    return fallback;
  }
  const double d = _value->get<double>();
  // lowest() rather than min(), which for a float is the smallest positive value. For an int,
  // 2147483647 passes and 2147483648 is refused.
  if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
      d > static_cast<double>(std::numeric_limits<T>::max())) {
    Report(fmt::format("number out of range; using {}", fallback));
    return fallback;
  }
  if constexpr (std::is_integral_v<T>) {
    // 3.0 passes as 3; 2.5 is reported and replaced.
    if (d != std::floor(d)) {
      Report(fmt::format("expected a whole number; using {}", fallback));
      return fallback;
    }
  }
  return static_cast<T>(d);
}

float DataNode::Float(float fallback) const { return Number<float>(fallback, true); }
float DataNode::FloatOr(float fallback) const { return Number<float>(fallback, false); }
int DataNode::Int(int fallback) const { return Number<int>(fallback, true); }
int DataNode::IntOr(int fallback) const { return Number<int>(fallback, false); }

// The caller must know that value is a number, as get<double> throws on a text. Both ends count as
// inside. A float limit is widened, not rounded: 0.01f becomes about 0.0099999998, so 0.01 in the
// data still passes.
template <class T>
static bool InRange(const nlohmann::json& value, T min, T max) {
  const double d = value.get<double>();
  return d >= static_cast<double>(min) && d <= static_cast<double>(max);
}

// Only a number can be outside the range; a missing value or another kind goes on to Number, which
// passes over the first in silence and reports the second. The fallback itself is not held to the
// range.
float DataNode::FloatIn(float min, float max, float fallback) const {
  if (_value && _value->is_number() && !InRange(*_value, min, max)) {
    Report(fmt::format("{} is outside {} to {}; using {}", _value->dump(), min, max, fallback));
    return fallback;
  }
  return Number<float>(fallback, false);
}

// With limits 1 to 10, 12 is refused here, while 2.5 passes this test and is refused by Number as
// not whole.
int DataNode::IntIn(int min, int max, int fallback) const {
  if (_value && _value->is_number() && !InRange(*_value, min, max)) {
    Report(fmt::format("{} is outside {} to {}; using {}", _value->dump(), min, max, fallback));
    return fallback;
  }
  return Number<int>(fallback, false);
}

bool DataNode::BoolOr(bool fallback) const {
  if (!_value) return fallback;
  if (!_value->is_boolean()) {
    Report(std::string("expected true or false; using ") + (fallback ? "true" : "false"));
    return fallback;
  }
  return _value->get<bool>();
}

// Reports only the missing value; StringOr then returns the fallback quietly, or reports a wrong
// kind, so there is one line either way.
std::string DataNode::String(const std::string& fallback) const {
  if (!_value) Report("missing; using \"" + fallback + "\"");
  return StringOr(fallback);
}

std::string DataNode::StringOr(const std::string& fallback) const {
  if (!_value) return fallback;
  if (!_value->is_string()) {
    Report("expected a text; using \"" + fallback + "\"");
    return fallback;
  }
  return _value->get<std::string>();
}

// Needs a value: the callers test for null first. One bad element refuses the whole list.
// Components the list does not reach keep 0, 0, 0, 1, which makes a colour of three numbers
// opaque.
std::optional<glm::vec4> DataNode::Floats(std::size_t min, std::size_t max) const {
  if (!_value->is_array() || _value->size() < min || _value->size() > max) return std::nullopt;
  glm::vec4 v(0, 0, 0, 1);
  for (std::size_t i = 0; i < _value->size(); ++i) {
    const json& e = (*_value)[i];
    // Written as a negated test so that a NaN, which fails every comparison, is refused as well.
    if (!e.is_number() || !(std::abs(e.get<double>()) <= kMaxCoordinate)) return std::nullopt;
    v[static_cast<int>(i)] = e.get<float>();
  }
  return v;
}

glm::vec2 DataNode::Vec2Or(glm::vec2 fallback) const {
  if (!_value) return fallback;
  if (auto v = Floats(2, 2)) return {v->x, v->y};
  Report(fmt::format("expected [x, y], each within +-{}", kMaxCoordinate));
  return fallback;
}

glm::vec3 DataNode::Vec3(glm::vec3 fallback) const {
  if (!_value) Report("missing; using the default point");
  return Vec3Or(fallback);
}

glm::vec3 DataNode::Vec3Or(glm::vec3 fallback) const {
  if (!_value) return fallback;
  if (auto v = Floats(3, 3)) return {v->x, v->y, v->z};
  Report(fmt::format("expected [x, y, z], each within +-{}", kMaxCoordinate));
  return fallback;
}

glm::vec4 DataNode::ColorOr(glm::vec4 fallback) const {
  if (!_value) return fallback;
  if (_value->is_string()) {
    const std::string s = _value->get<std::string>();
    // The digits are checked before std::stoi sees them, because it throws on text that is not a
    // number.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      glm::vec4 c(1);
      // Each pair of digits fills one component: "#FF8000" gives 255, 128 and 0, so about 1, 0.5
      // and 0, and alpha keeps its 1. With nine characters a fourth turn sets alpha.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        c[static_cast<int>(i / 2)] = static_cast<float>(std::stoi(s.substr(i + 1, 2), nullptr, 16)) / 255.0f;
      return c;
    }
  } else if (auto v = Floats(3, 4)) {
    return *v;
  }
  Report("expected a colour: [r, g, b(, a)] or \"#RRGGBB(AA)\"");
  return fallback;
}

std::vector<float> DataNode::FloatsOr(std::vector<float> fallback) const {
  if (!_value) return fallback;
  std::vector<float> out;
  if (_value->is_array()) {
    for (const json& e : *_value) {
      if (!e.is_number() || !(std::abs(e.get<double>()) <= std::numeric_limits<float>::max())) break;
      out.push_back(e.get<float>());
    }
    // A bad element stops the loop and leaves out shorter than the list: [1, "x", 3] yields one of
    // three, so all of it is refused. An empty list is valid and returned empty.
    if (out.size() == _value->size()) return out;
  }
  Report("expected a list of numbers");
  return fallback;
}

std::vector<int> DataNode::IntsOr(std::vector<int> fallback) const {
  if (!_value) return fallback;
  std::vector<int> out;
  for (const DataNode& item : Items()) {
    // Stricter than Int: the library stores 3.0 as a floating-point number, so it is refused here.
    if (!item._value->is_number_integer()) {
      Report("expected a list of whole numbers");
      return fallback;
    }
    out.push_back(item.Int(0));
  }
  return out;
}
