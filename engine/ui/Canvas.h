#pragma once
// Canvas: the root of a UI tree, drawn over the 3D view. Canvases draw in ascending sortOrder
// (ties: the one enabled first draws first); a higher one is on top and takes pointers first.
// A canvas under another one lays out inside its parent but draws at its own sort order.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine::ui {

class UiSystem;

class Canvas final : public Component {
 public:
  int sortOrder = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;

  // Set by the UiSystem when the canvas joins it: the tie-breaker between equal sort orders.
  std::uint64_t EnableSequence() const { return _sequence; }

 private:
  friend class UiSystem;
  UiSystem* _system = nullptr;
  std::uint64_t _sequence = 0;
};

}  // namespace engine::ui
