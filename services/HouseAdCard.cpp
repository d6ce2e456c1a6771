/*
 * Turns the state of the running ad into widgets, asking HouseAds afresh on each Refresh and
 * keeping no timing of its own.
 */
#include "services/HouseAdCard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "services/HouseAds.h"

std::string HouseAdCard::WithSeconds(const std::string& format, int seconds) {
  std::string text = format;
  const std::string number = std::to_string(seconds);
  // The search resumes behind the inserted digits, so replaced text is not scanned again.
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
    text.replace(at, 3, number);
  return text;
}

void HouseAdCard::Refresh(const HouseAds& ads) {
  const auto format = ads.ShowingFormat();
  if (!format) return;
  // Rounded up, so 2.1 seconds left reads as 3 and 0 appears only when the time is up.
  const int seconds = static_cast<int>(std::ceil(std::max(ads.SecondsLeft(), 0.0f)));
  if (closeButton) closeButton->SetActive(ads.CanClose());
  if (progressBar) progressBar->fillAmount = ads.Progress();
  if (!countdownText) return;
  if (*format == HouseAds::Format::Rewarded) {
    countdownText->text = ads.Earned() ? rewardEarnedText : WithSeconds(rewardCountdownFormat, seconds);
  } else {
    countdownText->text = ads.CanClose() ? std::string() : WithSeconds(closeCountdownFormat, seconds);
  }
}

void HouseAdCard::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, closeButton, countdownText, progressBar);
}
