#pragma once
// PointerHandler: an interface a component adds beside Component to receive pointers:
//   class PlayArea : public engine::Component, public engine::ui::PointerHandler { ... };
// A live handler makes its object take pointers over its rectangle. A pointer goes to the
// top-most element under it that takes pointers, then to the nearest object from there up
// that has live handlers (all of that object's handlers are called). An up goes to the
// object that took the down, wherever the pointer is; a click follows when the up is over
// that same object; moves while pressed go to it as drags.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine::ui
