/*
 * Lays out the instruction and the hand on the overlay, sets them moving and fades the overlay in,
 * until KillTutorial stops the motion and completes the hint. Awake has to run before Start,
 * because ShowTutorial uses the references that Construct fills. Both tutorial methods can also be
 * called by name through Invoke.
 */
#include "presentation/tutorial/TutorialSample.h"

#include "engine/core/Methods.h"
#include "engine/platform/Accessibility.h"
#include "engine/tween/Tweens.h"
#include "presentation/localization/TeskLocalization.h"

namespace VellTemplate {

void TutorialSample::Awake() { Construct(kKey, 1); }

void TutorialSample::Start() { ShowTutorial(); }

void TutorialSample::ShowTutorial() {
  if (textRect) textRect->anchoredPosition = {0, -250};
  if (handRect) {
    handRect->anchoredPosition = {0, -500};
    handRect->GetTransform().SetLocalEulerAngles({0, 0, 30});
  }
  if (instructionText) instructionText->text = TeskLocalization::Get("TAP & HOLD TO CONTROL");
  // Reduced motion: the text and the hand hold still.
  if (engine::Accessibility::ReducedMotion()) {
    Activate();
    return;
  }
  if (textRect)
    engine::Tweens::Scale(textRect->GetTransform(), 1.1f, 2).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  if (handRect) {
    engine::Transform& hand = handRect->GetTransform();
    tween = engine::Tweens::NewSequence(handRect->GetSceneObject());
    // One round takes 2.3 seconds: 0.3 growing to 1.2, 0.5 shrinking to 0.8, then a rest of 1.5.
    tween.Append(engine::Tweens::Scale(hand, 1.2f, 0.3f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Scale(hand, 0.8f, 0.5f).SetEase(engine::Ease::Linear))
        .AppendInterval(1.5f);
    tween.SetLoops(-1, engine::LoopType::Restart);
  }
  Activate();
}

void TutorialSample::KillTutorial() {
  if (killed) return;  // a second end would count the hint twice
  killed = true;
  // The hand's sequence is held here and not in the base, so it is ended before Deactivate starts
  // the fade.
  tween.Kill();
  Deactivate();
}

void TutorialSample::Inspect(engine::Inspector& inspector) const {
  TutorialBase::Inspect(inspector);
  GM_INSPECT(inspector, killed, tween);
}

bool TutorialSample::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // Names not listed here go on to the base class.
  return engine::Methods(*this, method, args) GM_METHODS(KillTutorial, ShowTutorial) || TutorialBase::Invoke(method, args);
}

}  // namespace VellTemplate
