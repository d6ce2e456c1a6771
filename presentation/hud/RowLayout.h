#pragma once
// RowLayout: keeps the active children of its rectangle in one centred row, `spacing` canvas
// units apart, so that a row whose items the game hides one by one shows no gaps.
#include "engine/core/Component.h"

class RowLayout : public engine::Component {
 public:
  float spacing = 200;

  void LateUpdate() override;
  void Inspect(engine::Inspector& inspector) const override;
};
