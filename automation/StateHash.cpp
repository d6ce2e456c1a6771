/*
 * Walks the engine's state in one fixed order and feeds each value to a sink, which is either a
 * 64-bit hasher or a text writer. Walk and HashObjects are templates over the sink, so both
 * results come from the same traversal: a value added there reaches the hash and the trace
 * together. Each sink must therefore offer Text, Integer, Double, Vector, Value and Result. The
 * order of the calls is part of the result, so moving one changes the hash of an unchanged state.
 */
#include "automation/StateHash.h"

#include <bit>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "automation/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace automation {
namespace {

// FNV-1a, 64 bits: simple, stable across builds and platforms.
class Hasher {
 public:
  // The xor comes before the multiply, as FNV-1a requires; swapping them gives other hashes.
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      _hash ^= p[i];
      _hash *= 1099511628211ull;
    }
  }
  // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
  // hashes other bytes than "a" then "bc".
  void Text(std::string_view s) {
    Integer(s.size());
    Bytes(s.data(), s.size());
  }
  void Integer(std::uint64_t v) { Bytes(&v, sizeof v); }
  void Float(float v) { Integer(std::bit_cast<std::uint32_t>(v)); }
  void Double(double v) { Integer(std::bit_cast<std::uint64_t>(v)); }
  void Vector(const float* v, int n) {
    for (int i = 0; i < n; ++i) Float(v[i]);
  }
  void Value(const engine::Value& value) {
    // The index of the held alternative keeps types apart, and it is all that an empty value adds.
    Integer(value.index());
    if (auto* b = std::get_if<bool>(&value)) Integer(*b ? 1 : 0);
    if (auto* d = std::get_if<double>(&value)) Double(*d);
    if (auto* s = std::get_if<std::string>(&value)) Text(*s);
  }
  std::uint64_t Result() const { return _hash; }

 private:
  std::uint64_t _hash = 14695981039346656037ull;
};

// The same walk written out as text, one value a line: two runs that end in different
// hashes can be compared line by line.
class Tracer {
 public:
  void Text(std::string_view s) { Line(std::string(s)); }
  void Integer(std::uint64_t v) { Line(std::to_string(v)); }
  // With "{}" fmt prints the shortest text that reads back as the same double, so unequal numbers
  // do not look alike in the trace.
  void Double(double v) { Line(fmt::format("{}", v)); }
  void Vector(const float* v, int n) {
    std::string line;
    for (int i = 0; i < n; ++i) line += fmt::format("{} ", v[i]);
    Line(line);
  }
  void Value(const engine::Value& value) {
    if (auto* b = std::get_if<bool>(&value)) Line(*b ? "true" : "false");
    else if (auto* d = std::get_if<double>(&value)) Double(*d);
    else if (auto* t = std::get_if<std::string>(&value)) Line("\"" + *t + "\"");
    else Line("none");
  }
  std::string Result() const { return _text; }

 private:
  void Line(const std::string& line) { _text += line + "\n"; }
  std::string _text;
};

template <class Sink>
void HashObjects(Sink& h, const engine::Scene* scene) {
  if (!scene) return;
  // A negative index is sign-extended, so -1 appears in the trace as 18446744073709551615.
  h.Integer(static_cast<std::uint64_t>(static_cast<std::int64_t>(scene->BuildIndex())));
  for (const auto& object : scene->Objects()) {
    const engine::Transform& t = object->transform;
    h.Text(object->Name());
    h.Integer(object->ActiveSelf() ? 1 : 0);
    const glm::vec3 p = t.LocalPosition(), s = t.LocalScale();
    const glm::quat r = t.LocalRotation();
    // Copied out by name because the order in which glm stores a quaternion's parts depends on its
    // build settings.
    const float rotation[4] = {r.w, r.x, r.y, r.z};
    h.Vector(&p.x, 3);
    h.Vector(rotation, 4);
    h.Vector(&s.x, 3);
  }
}

template <class Sink>
auto Walk(engine::Engine& engine) {
  Sink h;
  h.Integer(static_cast<std::uint64_t>(engine::Time::FrameCount()));
  h.Double(engine::Time::GameTime());
  HashObjects(h, engine.Scenes().ActiveScene());
  HashObjects(h, &engine.Scenes().PersistentScene());
  for (engine::Component* c : engine.Components()) {
    // Fields of a component that is not active and enabled stay out, so a difference there shows
    // only once it is enabled.
    if (!c || !c->IsActiveAndEnabled()) continue;
    h.Text(c->TypeName());
    for (const Field& f : FieldReader::Read(*c)) {
      h.Text(f.name);
      h.Value(f.value);
    }
  }
  return h.Result();
}

}  // namespace

std::uint64_t StateHash::Compute(engine::Engine& engine) { return Walk<Hasher>(engine); }

std::string StateHash::Describe(engine::Engine& engine) { return Walk<Tracer>(engine); }

void StateHash::WriteDescriptionIfAsked(engine::Engine& engine) {
  const char* path = std::getenv("GRAVELMOOR_STATE_DUMP");
  if (!path || !*path) return;
  std::ofstream file(path);
  file << Describe(engine);
  // Closing flushes what is still buffered, so the check below also catches a write that fails at
  // the very end, such as on a full disk.
  file.close();
  if (!file) engine::Log::Warning("Cannot write the state description to \"{}\" (GRAVELMOOR_STATE_DUMP)", path);
}

}  // namespace automation
