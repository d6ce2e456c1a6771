#pragma once
// Inspector: the visitor a component declares its inspectable fields to, once. The same
// declaration feeds the script runner's expressions, `dump`, and the window's debug overlay.
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void Field(std::string_view name, const Value& value) = 0;

  void Field(std::string_view name, bool v) { Field(name, Value{v}); }
  void Field(std::string_view name, int v) { Field(name, Value{static_cast<double>(v)}); }
  void Field(std::string_view name, long v) { Field(name, Value{static_cast<double>(v)}); }
  void Field(std::string_view name, long long v) { Field(name, Value{static_cast<double>(v)}); }
  void Field(std::string_view name, unsigned v) { Field(name, Value{static_cast<double>(v)}); }
  void Field(std::string_view name, unsigned long v) { Field(name, Value{static_cast<double>(v)}); }
  void Field(std::string_view name, float v) { Field(name, Value{static_cast<double>(v)}); }
  void Field(std::string_view name, double v) { Field(name, Value{v}); }
  void Field(std::string_view name, const char* v) { Field(name, Value{std::string(v)}); }
  void Field(std::string_view name, std::string_view v) { Field(name, Value{std::string(v)}); }
  void Field(std::string_view name, const std::string& v) { Field(name, Value{v}); }
};

}  // namespace engine
