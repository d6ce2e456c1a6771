#pragma once
// TutorialManager: the first level's lesson in digging. Four seconds after the start it selects
// the ditch, pauses the game and slides a hand across the field over a text; the first dig
// resumes the game and swaps the text for one about energy, which stays for 6 s. On every
// other level it removes its own object at the start, and that absence is what makes digging
// cost energy.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TutorialManager : public engine::Component {
 public:
  static constexpr float kShowDelay = 4;
  static constexpr float kEnergyTextTime = 6;
  static constexpr float kHandInDuration = 0.8f;
  static constexpr float kHandStrokeDuration = 1.5f;
  static constexpr float kHandOutDuration = 0.6f;

  engine::Ref<engine::ui::RectTransform> tutorialPanel;
  engine::Ref<engine::ui::RectTransform> tutorialHand;
  engine::Ref<engine::SceneObject> tutorialHandStartPoint, tutorialHandEndPoint;
  engine::Ref<engine::ui::Text> ditchTutorialText;
  engine::Ref<engine::ui::Text> energyTutorialText;

  void OnStartGame();
  engine::Routine ActivateDitchTutorial();
  // Started on this component by the obstacle manager at every dig while the tutorial exists.
  engine::Routine EndDitchTutorial();

  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void ShowHand();
};
