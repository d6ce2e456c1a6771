#pragma once
// SettingToggle: one on/off row of the settings panel that shows a setting kept elsewhere: it
// reads `isOn` every frame and moves its knob, track and ON/OFF label to match.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VellTemplate {

class SettingToggle : public engine::Component {
 public:
  static constexpr float kKnobTravel = 50;  // from the track's centre, right when on

  std::function<bool()> isOn;
  engine::Ref<engine::ui::RectTransform> knob;
  engine::Ref<engine::SceneObject> bgOn;
  engine::Ref<engine::SceneObject> bgOff;
  engine::Ref<engine::ui::Text> text;

  void Refresh();
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  int _shown = -1;  // the state drawn: -1 none yet
};

}  // namespace VellTemplate
