#pragma once
// HouseAdCard: what a house ad draws of its state — the close button (hidden while it cannot
// be used), the seconds left, the progress to the reward. The scene builder makes the card and
// its texts (already in the player's language); HouseAds refreshes it every frame it shows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HouseAds;

class HouseAdCard : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> closeButton;
  engine::Ref<engine::ui::Text> countdownText;
  engine::Ref<engine::ui::Image> progressBar;
  // "{0}" stands for the whole seconds left.
  std::string rewardCountdownFormat = "{0}";
  std::string rewardEarnedText;
  std::string closeCountdownFormat = "{0}";

  void Refresh(const HouseAds& ads);

  void Inspect(engine::Inspector& inspector) const override;

  // `format` with "{0}" replaced by `seconds`.
  static std::string WithSeconds(const std::string& format, int seconds);
};
