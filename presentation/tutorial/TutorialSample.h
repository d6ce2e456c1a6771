#pragma once
// TutorialSample: the template's example hint, shown until completed once ("tutorial-sample"):
// a breathing instruction and a tapping hand on the tutorial overlay. KillTutorial ends it.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "presentation/tutorial/TutorialBase.h"

namespace VellTemplate {

class TutorialSample : public TutorialBase {
 public:
  static constexpr const char* kKey = "tutorial-sample";

  bool killed = false;
  engine::Sequence tween;

  void ShowTutorial();
  void KillTutorial();

  void Awake() override;
  void Start() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

}  // namespace VellTemplate
