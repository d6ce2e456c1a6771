#pragma once
// SocialService: the social SDK as the game starts it. Init takes two callbacks: one when
// initialization is done, and one each time the SDK hides the game (false) or shows it again
// (true). The service is reached through Social::Service().
#include <functional>

class SocialService {
 public:
  using InitDone = std::function<void()>;
  using VisibilityChanged = std::function<void(bool isGameShown)>;

  virtual ~SocialService() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(InitDone onInitComplete, VisibilityChanged onVisibilityChanged) = 0;
  // Reports that the app came to the front.
  virtual void ActivateApp() = 0;
};
