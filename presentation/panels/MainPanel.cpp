/*
 * Fills the start screen from two sources: the level flow gives the number and best stars, and
 * ResumeOffer gives the unfinished level. Each method that changes the offer does so in
 * ResumeOffer first and then calls ShowOffer, which redraws the button and label from that state,
 * so the panel keeps no copy of its own.
 */
#include "presentation/panels/MainPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "presentation/localization/TeskLocalization.h"
#include "presentation/panels/ResumeOffer.h"

namespace VellTemplate {

void MainPanel::Start() {
  const int level = levelFlow ? levelFlow->Number() : 1;
  if (levelText) levelText->text = TeskLocalization::Get("LEVEL") + " " + std::to_string(level);
  ShowOffer();
  ShowBestStars();
}

void MainPanel::ShowOffer() {
  const int unfinished = ResumeOffer::Level();
  engine::SetActive(continueLevelButton, unfinished > 0);
  // Without an offer the label is empty, as it is in a replay of this run, which has none.
  if (continueLevelText)
    continueLevelText->text = unfinished > 0 ? TeskLocalization::Get("CONTINUE LEVEL") + " " + std::to_string(unfinished) : "";
}

void MainPanel::OfferToContinue(int level) {
  ResumeOffer::Make(level);
  ShowOffer();
}

// Only records the answer and hides the button; the level itself is not started here, since the
// answer waits for ResumeOffer::TakeAnswer.
void MainPanel::OnClick_ContinueLevel() {
  ResumeOffer::Take();
  ShowOffer();
}

void MainPanel::ShowBestStars() {
  const int best = levelFlow ? levelFlow->BestStars() : 0;
  if (bestStarsRow) bestStarsRow->GetSceneObject().SetActive(best > 0);
  // Star i is lit while i < best: with best 2, stars 0 and 1 show and star 2 is hidden.
  for (std::size_t i = 0; i < bestStars.size(); ++i)
    if (engine::ui::RectTransform* star = bestStars[i].Get()) star->GetSceneObject().SetActive(static_cast<int>(i) < best);
}

void MainPanel::OnPressStart() {
  // Closes the offer before the start is tried, so it is gone even when no level starts.
  ResumeOffer::Decline();
  ShowOffer();
  if (!levelFlow || !levelFlow->Start()) engine::Log::Warning("MainPanel.OnPressStart: there is no LevelManager to start");
}

void MainPanel::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, levelText, moneyText, continueLevelButton, continueLevelText, bestStarsRow, bestStars);
}

bool MainPanel::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnPressStart, OnClick_ContinueLevel, OfferToContinue)
         || Panel::Invoke(method, args);
}

}  // namespace VellTemplate
