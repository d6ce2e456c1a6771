#pragma once
// RazorWire: a placed razor-wire segment. For now only the flag a linked ditch reads: while it is set,
// that ditch cannot be dug. Holding the enemies that walk into it comes with the drag placement.
#include "engine/core/Component.h"

class RazorWire : public engine::Component {
 public:
  bool isActive = false;

  void Inspect(engine::Inspector& inspector) const override;
};
