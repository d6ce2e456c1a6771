/*
 * Runs the shared life of a hint: Construct finds the overlay's hand and text and resets them,
 * Activate fades the overlay in, and Deactivate counts the completion, fades it out and destroys
 * the hint. Construct must come first, since it sets the key under which the count is stored.
 * Without an overlay the references stay empty, so later code tests them before use.
 */
#include "presentation/tutorial/TutorialBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "presentation/hud/UIManager.h"
#include "presentation/panels/TutorialPanel.h"

namespace VellTemplate {
namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};

}  // namespace

TutorialPanel* TutorialBase::Overlay() {
  UIManager* ui = UIManager::_uiManager;
  TutorialPanel* overlay = ui ? ui->tutorialPanel.Get() : nullptr;
  if (!overlay) engine::Log::Warning("TutorialBase: there is no tutorial overlay (UIManager.tutorialPanel); the hint shows nothing");
  return overlay;
}

void TutorialBase::Construct(const std::string& _playerPrefs, int _count) {
  playerPrefs = _playerPrefs;
  // With a limit of 1, a stored count of 0 lets the hint stay and a count of 1 destroys it.
  if (GetCount() >= _count) engine::Destroy(this);
  TutorialPanel* overlay = Overlay();
  if (!overlay) return;
  if (engine::ui::Image* hand = overlay->hand.Get()) {
    handRect = &engine::ui::RectTransform::Of(hand->GetSceneObject());
    handRect->GetTransform().SetLocalScale(glm::vec3(1));
    hand->color = kWhite;
  }
  if (engine::ui::Text* text = overlay->instruction.Get()) {
    instructionText = text;
    textRect = &engine::ui::RectTransform::Of(text->GetSceneObject());
    textRect->GetTransform().SetLocalScale(glm::vec3(1));
    text->color = kWhite;
  }
}

int TutorialBase::GetCount() const { return engine::Prefs::GetInt(playerPrefs, 0); }

void TutorialBase::Activate() {
  if (TutorialPanel* overlay = Overlay()) overlay->ActiveSmooth(true, kFadeDuration);
}

void TutorialBase::Deactivate() {
  // A hint may loop these tweens without end, as TutorialSample does with the text.
  if (textRect) engine::Tweens::Kill(textRect->GetTransform());
  if (handRect) engine::Tweens::Kill(handRect->GetTransform());
  // Saved before the overlay is looked up, so the completion counts even when there is nothing to
  // fade.
  engine::Prefs::SetInt(playerPrefs, GetCount() + 1);
  TutorialPanel* overlay = Overlay();
  if (!overlay) {
    engine::Destroy(this);
    return;
  }
  // The callback runs after the fade, when this component may already be gone; the Ref lets it
  // find that out.
  engine::Ref<TutorialBase> self(this);
  overlay->ActiveSmooth(false, kFadeDuration, [self] {
    if (self) engine::Destroy(self.Get());
  });
}

void TutorialBase::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, playerPrefs, handRect, textRect, instructionText);
  inspector.Field("count", GetCount());
}

}  // namespace VellTemplate
