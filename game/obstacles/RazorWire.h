#pragma once
// RazorWire: a placed razor-wire segment. Every enemy inside its trigger volume is told, on entering
// and again every physics step, to interact with it (held, or a leap for an immune one), and to
// stop when it leaves. `isActive` is what a linked ditch reads: while set, it cannot be dug.
#include "engine/core/Component.h"

class RazorWire : public engine::Component {
 public:
  bool isActive = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;
};
