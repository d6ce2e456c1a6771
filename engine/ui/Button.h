#pragma once
// Button: a press and a release over the same button, while it is interactable, invokes
// onClick. It takes pointers over its rectangle by itself (with or without an image). Its
// look follows its state: a colour tint on the target graphic and/or a scale of its rectangle,
// faded over fadeDuration of unscaled time; neither touches the game's colour or scale.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Graphic;

enum class ButtonTransition { None, ColorTint, Scale, ColorTintAndScale };

struct ButtonColors {
  glm::vec4 normal{1, 1, 1, 1};
  glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
  glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ButtonTransition transition = ButtonTransition::ColorTint;
  ButtonColors colors;
  float pressedScale = 0.95f;
  float fadeDuration = 0.1f;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the button's own object
  Event<> onClick;

  // Its own flag, alive, and every canvas group above it interactable.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }
  bool IsHovered() const { return _hovered; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void Inspect(Inspector& inspector) const override;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;

 private:
  enum class Look { Normal, Highlighted, Pressed, Disabled };
  Look CurrentLook() const;
  glm::vec4 TintFor(Look look) const;
  float ScaleFor(Look look) const;
  void Apply(glm::vec4 tint, float scale);
  Graphic* Target() const;

  bool _pressed = false;
  bool _hovered = false;
  Look _look = Look::Normal;
  glm::vec4 _fromTint{1}, _toTint{1}, _tint{1};
  float _fromScale = 1, _toScale = 1, _scale = 1;
  float _fade = 1;  // 0 to 1 through the current change of look
};

}  // namespace engine::ui
