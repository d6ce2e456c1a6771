/*
 * Redraws the row only when the setting it reads differs from _shown, whose starting -1 matches
 * neither state and so forces the first draw.
 */
#include "presentation/hud/SettingToggle.h"

#include "engine/core/Inspector.h"
#include "engine/core/RefActive.h"
#include "presentation/localization/TeskLocalization.h"

namespace VellTemplate {

void SettingToggle::Update() {
  const bool on = isOn && isOn();
  if (_shown != static_cast<int>(on)) Refresh();
}

void SettingToggle::Refresh() {
  // Without an isOn function the row shows as off.
  const bool on = isOn && isOn();
  _shown = on;
  if (knob) knob->anchoredPosition.x = on ? kKnobTravel : -kKnobTravel;
  engine::SetActive(bgOn, on);
  engine::SetActive(bgOff, !on);
  if (text) text->text = TeskLocalization::Get(on ? "ON" : "OFF");
}

void SettingToggle::Inspect(engine::Inspector& inspector) const { inspector.Field("isOn", isOn && isOn()); }

}  // namespace VellTemplate
