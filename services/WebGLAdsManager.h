#pragma once
// WebGLAdsManager: the bridge for a build inside a web page whose host shows the ads. The page
// calls OnEvent("pause_content") before an ad and OnEvent("resume_content") after it; the game
// stands still and silent in between. Scripts play the page's part.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

enum class WebGLAdsType { Interstitial = 0 };

class WebGLAdsManager : public engine::Component {
 public:
  using EventHandler = engine::Event<>;

  static inline WebGLAdsManager* instance = nullptr;

  EventHandler ContentPause;
  EventHandler ContentResume;

  void OnEvent(std::string_view event_name);
  // Only logged: the page decides when to show an ad.
  void ShowAds(WebGLAdsType type);

  void Awake() override;
  void OnDestroy() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};
