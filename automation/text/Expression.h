#pragma once
// Expression: what `expect`, `until` and `print` check. One operand, or two compared with
// ==, !=, <, <=, >, >= or ~= (within 1e-4). Operands:
//   literals   3  -0.5  "text"  true  false  none
//   Class.field  Class[i].field  Class[i].x / .y / .z   a component's inspectable field, or
//                                                       its object's world position
//   count(Class)  pref.KEY  object.NAME.active|text|fill|scale  log.count("TEXT")  time  scene
//   timeScale  volume (the master volume)
// A field path may have dots (RectTransform.anchoredPosition.x); an object name may too
// (object.MainPanel.levelText.text: the last part is the property). Odd names can be quoted:
// object."Main Camera".active, pref."odd key".
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace automation {

enum class OperandKind { Literal, Field, Count, Pref, Object, LogCount, Time, Scene, TimeScale, Volume };

enum class Compare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };

enum class ObjectProperty { Active, Text, Fill, Scale };

struct Operand {
  OperandKind kind = OperandKind::Literal;
  engine::Value literal;
  std::string className;  // Field, Count
  int index = -1;         // Field: the i-th active instance; -1 the single instance
  std::string name;       // Field: field path; Pref: key; Object: object name; LogCount: text
  ObjectProperty property = ObjectProperty::Active;
  std::string source;     // as written, for messages
};

struct Expression {
  Operand left;
  std::optional<Compare> compare;
  Operand right;  // only with a comparison
  std::string source;
};

}  // namespace automation
