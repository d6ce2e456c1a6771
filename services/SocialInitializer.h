#pragma once
// SocialInitializer: the social SDK's start-up. On creation it reports an app activation to an
// SDK that is already initialized, or initializes it. While the SDK hides the game the time
// scale is 0; it is 1 again when the game is shown.
#include "engine/core/Component.h"

class SocialInitializer : public engine::Component {
 public:
  void Awake() override;

  static void InitCallback();
  static void OnGameVisibilityChanged(bool isGameShown);
};
