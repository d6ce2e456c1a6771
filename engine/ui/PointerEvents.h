#pragma once
// PointerEvents: the pointer handler as events, for listeners that are not components of
// their own (a star of a rating row that reports its hover, a scene builder's lambda).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class PointerEvents : public Component, public PointerHandler {
 public:
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onPointerClick;
  Event<const PointerEventData&> onPointerEnter;
  Event<const PointerEventData&> onPointerExit;
  Event<const PointerEventData&> onDrag;

  void Awake() override;
  void OnPointerDown(const PointerEventData& data) override { onPointerDown.Invoke(data); }
  void OnPointerUp(const PointerEventData& data) override { onPointerUp.Invoke(data); }
  void OnPointerClick(const PointerEventData& data) override { onPointerClick.Invoke(data); }
  void OnPointerEnter(const PointerEventData& data) override { onPointerEnter.Invoke(data); }
  void OnPointerExit(const PointerEventData& data) override { onPointerExit.Invoke(data); }
  void OnDrag(const PointerEventData& data) override { onDrag.Invoke(data); }
};

}  // namespace engine::ui
