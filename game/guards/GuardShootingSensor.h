#pragma once
// GuardShootingSensor: the trigger volume on a guard's child that notices enemies coming into
// range and lists them with its guard. Leaving the volume changes nothing: enemies leave the
// list by dying or at the end of the level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Guard;

class GuardShootingSensor : public engine::Component {
 public:
  Guard* GetGuard() const;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  engine::Ref<Guard> _guard;
};
