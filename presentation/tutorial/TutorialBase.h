#pragma once
// TutorialBase: a one-off hint on the shared tutorial overlay (the HUD's tutorialPanel). It
// counts in the preference store how often the hint was completed and removes itself on
// creation once that reaches the hint's limit. A derived hint calls Construct when created,
// then Activate to fade the overlay in and Deactivate when the player has done it.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/panels/Panel.h"

namespace VellTemplate {

class TutorialPanel;

class TutorialBase : public Panel {
 public:
  static constexpr float kFadeDuration = 0.5f;

  engine::Ref<engine::ui::RectTransform> handRect;
  engine::Ref<engine::ui::RectTransform> textRect;
  engine::Ref<engine::ui::Text> instructionText;
  std::string playerPrefs;

  // `_count`: completions after which the hint is no longer shown.
  void Construct(const std::string& _playerPrefs, int _count);
  int GetCount() const;
  void Activate();
  void Deactivate();

  void Inspect(engine::Inspector& inspector) const override;

 protected:
  TutorialBase() = default;
  static TutorialPanel* Overlay();
};

}  // namespace VellTemplate
